#pragma once
// Language tables: the JSON text assets "Locale_<code>" under content/locale/, each an object
//   {"LanguageCode": "en", "Data": [{"SID": "SID_BUY", "LString": "Buy"}, ...]}
// and the choice of a language from the saved preference or the device's preferred locales.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo {

// Stored as an integer under "Lang"; the names are the tables' language codes.
enum class Lang { en = 0, ru = 1, NUM = 2 };

const char* LangName(Lang L);
// False for a code that names no language of the game.
bool LangFromName(std::string_view Code, Lang& Out);
// The language for a device whose preferred locales are these, most preferred first ("ru-RU", "ru_RU",
// "en"): Russian when the first is Russian, English for every other language and for none.
Lang LangForDeviceLocales(const std::vector<std::string>& Preferred);

struct LocaleEntry {
    std::string SID;
    std::string LString;
};

struct LocaleData {
    std::string LanguageCode; // empty: not loaded
    std::vector<LocaleEntry> Data;

    // "locale/Locale_<code>.json" (or ".bytes"), the table's path under the content folder.
    static std::string GetFileName(Lang L, bool Json = true);
};

// Reads a table. False (with the reason) for text that is not a table at all: not JSON, nested too
// deep, not an object, an unknown language code. An entry that is not an object of two strings is
// skipped and named in Problems; the rest of the table is kept.
bool ParseLocaleData(std::string_view Text, LocaleData& Out, std::string& Error,
                     std::vector<std::string>* Problems = nullptr);

// SID -> text. Entries with an empty SID are skipped; the first entry of a SID wins.
std::map<std::string, std::string, std::less<>> BuildLocaleDictionary(const LocaleData& Table);

// Turns the two characters "\N" into a line break.
std::string ReplaceNewlineEscapes(std::string_view Text);

} // namespace Lumo
