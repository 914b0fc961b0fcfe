#pragma once
// Per-fighter battle statistics (kills, places, revives, achievement words) and kill streaks.
// One per battle, made by the combat state when the fighters exist.

#include "combat/modes/CombatPlayerStatistics.h"

#include <map>
#include <string>

namespace Orb {

struct KillStreakData {
    float LastKillTime = 0;
    int StreakNum = 0;
};

class CombatStatistics {
public:
    static constexpr float MAX_TIME_BETWEEN_KILLS = 10.0f;
    static constexpr int MAX_STREAK = 5;

    std::map<int, CombatPlayerStatistics> Data;
    // Seconds the battle has been running.
    float ElapsedTime = 0;
    std::map<int, KillStreakData> KStreakData;

    // The fighter PlayerID scored a kill (streaks are timed on the current engine's clock).
    void OnKill(int PlayerID);
    void UpdatePlace(int PlayerID, int LivePlayers);
    void OnRevive(int PlayerID);
    // 0 when the fighter has no streak record.
    int GetKillStreak(int PlayerID) const;
    void AddAchiev(int Player, const std::string& Word);

    // The streak step of a kill at Now (engine seconds); OnKill calls it with the engine's time.
    void UpdateKillStreak(int PlayerID, float Now);
};

} // namespace Orb
