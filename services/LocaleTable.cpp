/*
 * Turns the JSON text of a language table into LocaleData and maps languages to their codes, file
 * names and device locales. ParseLocaleData checks the table as a whole first and then its entries
 * one by one; BuildLocaleDictionary makes the result searchable by key. LangName is the single
 * source of the codes: LangFromName, the file names and the parsed table's LanguageCode all go
 * through it.
 */
#include "services/LocaleTable.h"

#include "engine/core/JsonLimits.h"

#include <cctype>

namespace Lumo {

const char* LangName(Lang L) {
    switch (L) {
    case Lang::en:
        return "en";
    case Lang::ru:
        return "ru";
    case Lang::NUM:
        break;
    }
    return "en";
}

bool LangFromName(std::string_view Code, Lang& Out) {
    // Compares with LangName for each value below NUM, so the match is case-sensitive ("RU" is not
    // found) and Out stays untouched on failure.
    for (int i = 0; i < static_cast<int>(Lang::NUM); ++i) {
        if (Code == LangName(static_cast<Lang>(i))) {
            Out = static_cast<Lang>(i);
            return true;
        }
    }
    return false;
}

Lang LangForDeviceLocales(const std::vector<std::string>& Preferred) {
    if (Preferred.empty()) {
        return Lang::en;
    }
    // The language part of the first locale, whatever its separator or case.
    std::string Code;
    // Stops at the first character that is not a letter: "ru_RU" and "RU-ru" both give "ru", while
    // "rus" stays whole and means English. Later locales are not looked at, so "de" followed by
    // "ru" gives English.
    for (char c : Preferred.front()) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        Code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return Code == "ru" ? Lang::ru : Lang::en;
}

std::string LocaleData::GetFileName(Lang L, bool Json) {
    return std::string("locale/Locale_") + LangName(L) + (Json ? ".json" : ".bytes");
}

bool ParseLocaleData(std::string_view Text, LocaleData& Out, std::string& Error,
                     std::vector<std::string>* Problems) {
    // Cleared first and filled only at the very end, so a failed read leaves an empty table and
    // never a partial one.
    Out = LocaleData{};
    nlohmann::ordered_json J;
    try {
        J = engine::ParseJsonLimited(Text);
    } catch (const std::exception& e) {
        Error = e.what();
        return false;
    }
    if (!J.is_object()) {
        Error = "a language table must be a JSON object";
        return false;
    }
    auto Code = J.find("LanguageCode");
    Lang L{};
    if (Code == J.end() || !Code->is_string() || !LangFromName(Code->get<std::string>(), L)) {
        Error = "LanguageCode must be \"en\" or \"ru\"";
        return false;
    }
    // Made with its code in place: GCC 12 at -O3 warns (falsely) about assigning a short string later.
    LocaleData Table{.LanguageCode = std::string(LangName(L)), .Data = {}};
    auto Data = J.find("Data");
    // A missing Data field is accepted and gives a table without entries; only a Data of another
    // type is an error.
    if (Data != J.end() && !Data->is_array()) {
        Error = "Data must be an array of entries";
        return false;
    }
    if (Data != J.end()) {
        size_t Index = 0;
        for (const auto& E : *Data) {
            auto Sid = E.is_object() ? E.find("SID") : E.end();
            auto Str = E.is_object() ? E.find("LString") : E.end();
            if (!E.is_object() || Sid == E.end() || Str == E.end() || !Sid->is_string() ||
                !Str->is_string()) {
                if (Problems) {
                    Problems->push_back("entry " + std::to_string(Index) +
                                        " is not an object with the strings SID and LString");
                }
            } else {
                Table.Data.push_back({Sid->get<std::string>(), Str->get<std::string>()});
            }
            // Counts skipped entries too, so the number in a message is the entry's position in
            // the file, starting at 0.
            ++Index;
        }
    }
    Out = std::move(Table);
    return true;
}

std::map<std::string, std::string, std::less<>> BuildLocaleDictionary(const LocaleData& Table) {
    // std::less<> allows lookups by string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> Dict;
    for (const LocaleEntry& E : Table.Data) {
        if (!E.SID.empty()) {
            Dict.emplace(E.SID, E.LString); // keeps the first
        }
    }
    return Dict;
}

std::string ReplaceNewlineEscapes(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        // Only a capital N counts: the four characters A\NB become A, a line break and B. A
        // backslash at the very end is copied as it is.
        if (Text[i] == '\\' && i + 1 < Text.size() && Text[i + 1] == 'N') {
            Out += '\n';
            ++i;
        } else {
            Out += Text[i];
        }
    }
    return Out;
}

} // namespace Lumo
