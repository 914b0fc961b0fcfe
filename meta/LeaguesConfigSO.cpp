/*
 * Splits the rating into leagues by caching each league's rating band beside its shared pointer in
 * LeagueTable. The lookups scan that table and not Leagues, so FillInLegueTable has to run again
 * whenever Leagues changes. The JSON pair at the end moves only the league list, null entries
 * included.
 */
#include "meta/LeaguesConfigSO.h"

#include "core/JsonFields.h"
#include "engine/core/Log.h"

#include <charconv>

namespace Orb {

using engine::Log;

void LeaguesConfigSO::FillInLegueTable() {
    LeagueTable.clear();
    if (Leagues.empty()) {
        Log::Error("League config isn't filled up! Please fix it!");
        return;
    }
    for (const auto& League : Leagues) {
        // The bounds are the only test, so a null league, one without levels and one whose first
        // and last Required are both 0 are skipped alike.
        const Bounds Band = GetLeagueBounds(League.get());
        if (Band == Bounds{0, 0}) {
            Log::Error("Something wrong with League config! Please fix it!");
            continue;
        }
        LeagueTable.push_back({Band, League});
    }
}

LeaguesConfigSO::Bounds LeaguesConfigSO::GetLeagueBounds(const ProgressConfigSO* PConfig) {
    return PConfig ? PConfig->GetBounds() : Bounds{0, 0};
}

std::shared_ptr<const ProgressConfigSO> LeaguesConfigSO::GetLeague(int CurrentProgress) const {
    for (const auto& Entry : LeagueTable) {
        // The upper end is excluded so that touching bands never overlap: with [0, 100) and [100,
        // 250), a rating of 100 falls in the second.
        if (Entry.Band.first <= CurrentProgress && CurrentProgress < Entry.Band.second) {
            return Entry.League;
        }
    }
    return nullptr;
}

std::shared_ptr<const ProgressConfigSO> LeaguesConfigSO::GetLeagueOrTop(int CurrentProgress) const {
    if (auto League = GetLeague(CurrentProgress)) {
        return League;
    }
    if (LeagueTable.empty()) {
        return nullptr;
    }
    // The top is the entry with the greatest upper end, wherever it stands in the list; on a tie
    // the earlier one stays.
    const TableEntry* Top = &LeagueTable.front();
    for (const auto& Entry : LeagueTable) {
        if (Entry.Band.second > Top->Band.second) {
            Top = &Entry;
        }
    }
    // Ratings below the top's end that no band holds still get nothing. With bands [0, 100) and
    // [200, 300), 150 gives nullptr and 300 gives the second league.
    return CurrentProgress >= Top->Band.second ? Top->League : nullptr;
}

int LeaguesConfigSO::GetLeagueNumber(const std::string& Key) {
    if (Key.size() <= LeagueKeyPrefixLength) {
        return 0;
    }
    int Number = 0;
    const char* Begin = Key.data() + LeagueKeyPrefixLength;
    const char* End = Key.data() + Key.size();
    const auto [Ptr, Ec] = std::from_chars(Begin, End, Number);
    // The number must fill the rest of the key: "League_12" gives 12, while "League_1a" stops at
    // the letter and gives 0, as does a number too big for int.
    return Ec == std::errc() && Ptr == End ? Number : 0;
}

nlohmann::ordered_json LeagueRoads::Write(const std::vector<std::shared_ptr<const ProgressConfigSO>>& Value) {
    auto List = nlohmann::ordered_json::array();
    for (const auto& League : Value) {
        List.push_back(League ? nlohmann::ordered_json(*League) : nlohmann::ordered_json(nullptr));
    }
    return List;
}

void LeagueRoads::Read(const nlohmann::ordered_json& J, const char* Key,
                       std::vector<std::shared_ptr<const ProgressConfigSO>>& Out) {
    const auto It = J.find(Key);
    if (It == J.end() || It->is_null()) {
        return;
    }
    if (!It->is_array()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(Key) + " must be an array, not " + It->type_name(), &*It);
    }
    // Entries are collected apart, so one that throws leaves Out as it was.
    std::vector<std::shared_ptr<const ProgressConfigSO>> Parsed;
    for (const auto& Entry : *It) {
        Parsed.push_back(Entry.is_null()
                             ? nullptr
                             : std::make_shared<const ProgressConfigSO>(Entry.get<ProgressConfigSO>()));
    }
    Out = std::move(Parsed);
}

} // namespace Orb
