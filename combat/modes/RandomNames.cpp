/*
 * Loads, checks and hands out bot names. Load and Check share ReadTable and IsValidName, so they
 * agree on what is acceptable, but Load quietly skips a bad entry where Check reports it. GetName
 * draws with repeats and keeps no memory, while BotNameDraw remembers what it gave out and relies
 * on the table holding no duplicates.
 */
#include "combat/modes/RandomNames.h"

#include "engine/core/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Orb {

namespace {

// On failure Error is only the tail of a sentence: Load puts the file's path in front of it, Check
// returns it as it is.
bool ReadTable(const std::filesystem::path& File, nlohmann::json& Names, std::string& Error) {
    std::ifstream In(File);
    if (!In) {
        Error = "cannot be opened";
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which must be tested
    // before the object is looked into.
    nlohmann::json J = nlohmann::json::parse(In, nullptr, false);
    if (J.is_discarded() || !J.is_object() || !J.contains("Names") || !J["Names"].is_array()) {
        Error = "is not a JSON object with a \"Names\" list";
        return false;
    }
    Names = J["Names"];
    return true;
}

// The length is counted in bytes, so an accented letter in UTF-8 takes two or more of the 16.
bool IsValidName(const nlohmann::json& N) {
    return N.is_string() && !N.get_ref<const std::string&>().empty() &&
           N.get_ref<const std::string&>().size() <= RandomNames::MaxNameLength;
}

} // namespace

RandomNames RandomNames::Load(const std::filesystem::path& ContentDir) {
    RandomNames Table;
    nlohmann::json Names;
    std::string Error;
    const auto File = ContentDir / RelativePath;
    if (ReadTable(File, Names, Error)) {
        std::set<std::string> Seen;
        for (const auto& N : Names) {
            // The first of several equal names is kept. A duplicate left in would make BotNameDraw
            // count more free names than it can find.
            if (IsValidName(N) && Seen.insert(N.get<std::string>()).second) {
                Table.Names.push_back(N.get<std::string>());
            }
        }
    } else {
        engine::Log::Error("Bot names " + File.string() + " " + Error);
    }
    // Also covers a file that was read well but held no valid entry.
    if (Table.Names.empty()) {
        Table.Names = {"Bot_Alpha", "Bot_Bravo", "Bot_Charlie", "Bot_Delta",  "Bot_Echo", "Bot_Foxtrot",
                       "Bot_Golf",  "Bot_Hotel", "Bot_India",   "Bot_Juliet", "Bot_Kilo", "Bot_Lima"};
    }
    return Table;
}

std::vector<std::string> RandomNames::Check(const std::filesystem::path& File) {
    std::vector<std::string> Problems;
    nlohmann::json Names;
    std::string Error;
    if (!ReadTable(File, Names, Error)) {
        return {Error};
    }
    if (Names.empty()) {
        Problems.push_back("the table is empty");
    }
    std::set<std::string> Seen;
    for (size_t I = 0; I < Names.size(); ++I) {
        const auto& N = Names[I];
        const std::string At = "Names[" + std::to_string(I) + "]: ";
        // The order of these tests matters: get_ref needs a string, and with empty names already
        // handled, one that fails IsValidName can only be too long.
        if (!N.is_string()) {
            Problems.push_back(At + "is not a string");
        } else if (N.get_ref<const std::string&>().empty()) {
            Problems.push_back(At + "is empty");
        } else if (!IsValidName(N)) {
            Problems.push_back(At + "\"" + N.get<std::string>() + "\" is longer than " +
                               std::to_string(MaxNameLength) + " characters");
        } else if (!Seen.insert(N.get<std::string>()).second) {
            Problems.push_back(At + "\"" + N.get<std::string>() + "\" is a duplicate");
        }
    }
    return Problems;
}

std::string RandomNames::GetName(engine::Random& Rng) const {
    if (Names.empty()) {
        return "Bot";
    }
    // Relies on Range leaving out its upper bound; otherwise the index could run one past the end.
    return Names[static_cast<size_t>(Rng.Range(0, static_cast<int>(Names.size())))];
}

std::string BotNameDraw::Next(engine::Random& Rng) {
    const auto& All = table_.Names;
    if (All.empty()) {
        return "Bot";
    }
    // With 12 names the 13th draw starts over, and may even repeat the 12th.
    if (used_.size() >= All.size()) {
        used_.clear();
    }
    // Draw among the names still free, in table order, so a seed always gives the same battle.
    const int Free = static_cast<int>(All.size() - used_.size());
    // Pick counts free names only. With A, B, C, D and B used, Free is 3; a Pick of 1 passes A,
    // skips B without counting it and returns C.
    int Pick = Rng.Range(0, Free);
    for (const std::string& Name : All) {
        if (used_.count(Name) != 0) {
            continue;
        }
        if (Pick-- == 0) {
            used_.insert(Name);
            return Name;
        }
    }
    // Reached only if the walk runs out of free names, which a table without duplicates doesn't
    // allow.
    return All.front();
}

} // namespace Orb
