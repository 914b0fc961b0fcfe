#pragma once
// Content: content/configs/Leagues.json (registry entry Leagues). Each combat setting carries its own
// reward road by battle performance (its PerfomanceReward, a ProgressConfigSO).
// The rating split into leagues: each league is its own progress road over a band of rating
// [first level's Required, last level's Required). A league's Key is a 7-character prefix followed by
// its number counted from 1 ("League_1").

#include "core/JsonRecord.h"
#include "meta/ProgressConfigSO.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Orb {

class LeaguesConfigSO {
public:
    static constexpr size_t LeagueKeyPrefixLength = 7;

    using Bounds = std::pair<int, int>;
    struct TableEntry {
        Bounds Band;
        std::shared_ptr<const ProgressConfigSO> League;
    };

    std::vector<std::shared_ptr<const ProgressConfigSO>> Leagues;
    // Built from Leagues in list order when the asset is enabled.
    std::vector<TableEntry> LeagueTable;

    void OnEnable() { FillInLegueTable(); }
    void FillInLegueTable();
    // (first Required, last Required); (0, 0) for a missing league or one without levels.
    static Bounds GetLeagueBounds(const ProgressConfigSO* PConfig);
    // The first league in table order whose band holds CurrentProgress; none when no band fits.
    std::shared_ptr<const ProgressConfigSO> GetLeague(int CurrentProgress) const;
    // GetLeague, or the top league of the table for a rating at or past its end, so a player who
    // outgrew every band keeps a road.
    std::shared_ptr<const ProgressConfigSO> GetLeagueOrTop(int CurrentProgress) const;

    // The league number read after the 7-character prefix of a Key; 0 when there is none.
    static int GetLeagueNumber(const std::string& Key);
};

// Reads the leagues only; OnEnable builds the table.
// League roads in place; a null entry stays as a gap so the league table reports it.
struct LeagueRoads {
    using Checked = std::vector<ProgressConfigSO>;
    static void Read(const nlohmann::ordered_json& J, const char* Key,
                     std::vector<std::shared_ptr<const ProgressConfigSO>>& Out);
    static nlohmann::ordered_json Write(const std::vector<std::shared_ptr<const ProgressConfigSO>>& Value);
};

constexpr auto JsonFieldsOf(const LeaguesConfigSO*) {
    return Lumo::JsonFields::Record(
        "LeaguesConfigSO", Lumo::JsonFields::Field<LeagueRoads>("Leagues", &LeaguesConfigSO::Leagues));
}

} // namespace Orb
