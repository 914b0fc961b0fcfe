#include "combat/modes/CombatStatistics.h"

namespace Orb {

// Placeholder bodies until the statistics land with the kill feed.
void CombatStatistics::OnKill(int PlayerID) {
    ++Data[PlayerID].Kills;
}

void CombatStatistics::UpdatePlace(int PlayerID, int LivePlayers) {
    Data[PlayerID].Place = LivePlayers + 1;
}

void CombatStatistics::OnRevive(int PlayerID) {
    ++Data[PlayerID].Revives;
}

int CombatStatistics::GetKillStreak(int PlayerID) const {
    auto It = KStreakData.find(PlayerID);
    return It == KStreakData.end() ? 0 : It->second.StreakNum;
}

void CombatStatistics::AddAchiev(int Player, const std::string& Word) {
    if (Word.empty()) {
        return;
    }
    auto& List = Data[Player].Achievements;
    if (!List) {
        List.emplace();
    }
    List->push_back(Word);
}

} // namespace Orb
