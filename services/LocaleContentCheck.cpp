/*
 * Gathers the text keys in use into one map from key to the place that uses it, then compares each
 * language table with that map. Keys come from three sources: the code's own list, keys formed
 * from content lists, and whole keys found as string values in the JSON files under configs and
 * scenes. CheckLocaleContent runs the collectors first and then reports through ContentCheck what
 * a table lacks or has wrong. The first source to name a key is the one shown in messages, because
 * the map never overwrites an entry.
 */
#include "services/LocaleContentCheck.h"

#include "core/ContentCheck.h"
#include "engine/core/JsonLimits.h"
#include "services/LocaleKeys.h"
#include "services/LocaleTable.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Orb {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// False only when the file cannot be opened; an empty file gives an empty text and true.
bool ReadFile(const fs::path& Path, std::string& Out) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        return false;
    }
    std::ostringstream S;
    S << In.rdbuf();
    Out = S.str();
    return true;
}

// Every string value of J that is a whole key ("SID_" and more), with where it was found.
void CollectSidValues(const Json& J, const std::string& Where, std::map<std::string, std::string>& Keys) {
    if (J.is_string()) {
        const std::string& S = J.get_ref<const std::string&>();
        // The whole value must be one key: "SID_PLAY" counts, while "SID_" alone (four characters)
        // and "SID_PLAY now" (a space) do not.
        if (S.size() > 4 && S.rfind("SID_", 0) == 0 && S.find_first_of(" \t\n") == std::string::npos) {
            Keys.emplace(S, Where);
        }
    } else if (J.is_structured()) {
        // For an object this walks the values, so a field name that looks like a key is not
        // collected.
        for (const auto& V : J) {
            CollectSidValues(V, Where, Keys);
        }
    }
}

void CollectContentSids(const fs::path& ContentDir, std::map<std::string, std::string>& Keys) {
    // The sorted set makes the file order independent of the directory walk, so a key used in
    // several files is reported with the same one on every run.
    std::set<fs::path> Files;
    std::error_code Ec;
    for (const char* Folder : {"configs", "scenes"}) {
        const fs::path Dir = ContentDir / Folder;
        // The error code overloads keep a missing or unreadable folder from throwing; such a
        // folder is skipped.
        if (!fs::is_directory(Dir, Ec)) {
            continue;
        }
        for (auto It = fs::recursive_directory_iterator(Dir, Ec);
             !Ec && It != fs::recursive_directory_iterator(); It.increment(Ec)) {
            if (It->is_regular_file() && It->path().extension() == ".json") {
                Files.insert(It->path());
            }
        }
    }
    for (const fs::path& File : Files) {
        std::string Text;
        if (!ReadFile(File, Text)) {
            continue;
        }
        try {
            CollectSidValues(engine::ParseJsonLimited(Text), fs::relative(File, ContentDir).generic_string(),
                             Keys);
        } catch (const std::exception&) {
            // unreadable files are the JSON check's to report
        }
    }
}

// Follows "/"-separated field names down from J. For "Unit/UID" it steps into Unit, sets Start to
// 5, steps into UID and stops, as no slash follows. The result points into J, so J must outlive
// it; it is null when a field is absent or a step meets something that is not an object.
const Json* AtPath(const Json& J, const std::string& Path) {
    const Json* Cur = &J;
    size_t Start = 0;
    while (Cur && Start <= Path.size()) {
        const size_t Slash = Path.find('/', Start);
        const std::string Part =
            Path.substr(Start, Slash == std::string::npos ? std::string::npos : Slash - Start);
        auto It = Cur->is_object() ? Cur->find(Part) : Cur->end();
        Cur = (Cur->is_object() && It != Cur->end()) ? &*It : nullptr;
        if (Slash == std::string::npos) {
            break;
        }
        Start = Slash + 1;
    }
    return Cur;
}

void CollectFormedKeys(const fs::path& ContentDir, std::map<std::string, std::string>& Keys) {
    for (const Lumo::LocaleKeySource& Source : Lumo::LocaleContentKeySources()) {
        std::string Text;
        if (!ReadFile(ContentDir / "configs" / Source.File, Text)) {
            continue;
        }
        try {
            const Json J = engine::ParseJsonLimited(Text);
            const Json* List = J.is_object() && J.contains(Source.Field) ? &J.at(Source.Field) : nullptr;
            if (!List || !List->is_array()) {
                continue;
            }
            for (const Json& Entry : *List) {
                const Json* Uid = AtPath(Entry, Source.UidPath);
                if (Uid && Uid->is_string() && !Uid->get_ref<const std::string&>().empty()) {
                    // An entry with the UID "Dash" and the prefix "SID_SKILL_" gives the key
                    // "SID_SKILL_Dash". Entries without a non-empty string at the path add
                    // nothing.
                    Keys.emplace(Source.Prefix + Uid->get<std::string>(),
                                 std::string("configs/") + Source.File);
                }
            }
        } catch (const std::exception&) {
        }
    }
}

} // namespace

void CheckLocaleContent(ContentCheck& Check) {
    std::map<std::string, std::string> Used; // key -> where it is used
    // Code keys go in first, so a key that also appears in a config is reported as used by the
    // game's code.
    for (const std::string& Key : Lumo::LocaleCodeKeys()) {
        Used.emplace(Key, "the game's code");
    }
    CollectFormedKeys(Check.ContentDir(), Used);
    CollectContentSids(Check.ContentDir(), Used);

    for (int I = 0; I < static_cast<int>(Lumo::Lang::NUM); ++I) {
        const auto L = static_cast<Lumo::Lang>(I);
        const std::string Where = Lumo::LocaleData::GetFileName(L);
        std::string Text;
        if (!ReadFile(Check.ContentDir() / Where, Text)) {
            Check.ProblemAt(Where, "the language table is missing: its players see keys instead of texts");
            // Ends this language here: one message for the file instead of one for each key it
            // would lack.
            continue;
        }
        Lumo::LocaleData Table;
        std::string Error;
        std::vector<std::string> Skipped;
        if (!Lumo::ParseLocaleData(Text, Table, Error, &Skipped)) {
            Check.ProblemAt(Where, "cannot be read: " + Error);
            continue;
        }
        // The parser accepts the code of either language, so a table saved under the other
        // language's file name shows up only in this comparison.
        if (Table.LanguageCode != Lumo::LangName(L)) {
            Check.ProblemAt(Where, "LanguageCode is '" + Table.LanguageCode +
                                       "', the file is the table of '" + Lumo::LangName(L) + "'");
        }
        for (const std::string& S : Skipped) {
            Check.ProblemAt(Where, S);
        }
        std::set<std::string> Seen;
        for (const Lumo::LocaleEntry& E : Table.Data) {
            if (E.SID.empty()) {
                Check.ProblemAt(Where, "an entry has an empty SID");
            } else if (!Seen.insert(E.SID).second) {
                // The wording follows BuildLocaleDictionary, which keeps the first entry of a SID.
                Check.ProblemAt(Where, "key '" + E.SID + "' is listed twice (the first text is used)");
            }
        }
        // Runs one way only: a key in the table that nothing uses is not reported.
        for (const auto& [Key, From] : Used) {
            if (!Seen.count(Key)) {
                Check.ProblemAt(Where, "key '" + Key + "' has no text (used by " + From + ")");
            }
        }
    }
}

} // namespace Orb
