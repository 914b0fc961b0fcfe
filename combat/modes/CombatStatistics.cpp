/*
 * Keeps the tallies of one battle and turns quick successive kills into praise words. A kill
 * enters through OnKill, which counts it and passes it with the engine's time to UpdateKillStreak;
 * both hand earned words to AddAchiev. Fighter records appear in Data on first use, while streak
 * timing sits apart in KStreakData.
 */
#include "combat/modes/CombatStatistics.h"

#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "items/FUser.h"

#include <array>
#include <string>

namespace Orb {

namespace {

// Achievement words by streak length; index = streak - 2.
constexpr std::array<const char*, 4> StreakWords = {"Doublekill", "Triplekill", "Multikill", "Unstoppable"};

// Without a current engine the clock stands at 0, so a fighter's kills all fall within one streak.
float Now() {
    return engine::Engine::HasCurrent() ? static_cast<float>(engine::Engine::Current().time().time) : 0.f;
}

// The reference stays valid when other fighters are added later, as std::map does not move its
// entries.
CombatPlayerStatistics& Record(std::map<int, CombatPlayerStatistics>& Data, int PlayerID) {
    auto [It, bNew] = Data.try_emplace(PlayerID);
    if (bNew) {
        It->second.PlayerUID = PlayerID;
    }
    return It->second;
}

} // namespace

void CombatStatistics::OnKill(int PlayerID) {
    if (PlayerID < 0) {
        // A death without a fighter to credit (the safe area).
        engine::Log::Error("Bad parameters! " + std::to_string(PlayerID));
        return;
    }
    CombatPlayerStatistics& Stats = Record(Data, PlayerID);
    ++Stats.Kills;
    // The battle's first kill: the only record, and its first kill (a second kill before any other
    // record exists is not first blood again).
    if (Data.size() == 1 && Stats.Kills == 1) {
        AddAchiev(PlayerID, "FirstBlood");
    }
    UpdateKillStreak(PlayerID, Now());
}

// Each kill restarts the window: kills at 0, 8 and 16 seconds make a Triplekill, while a gap of
// exactly 10 starts over at 1.
void CombatStatistics::UpdateKillStreak(int PlayerID, float Now) {
    auto [It, bNew] = KStreakData.try_emplace(PlayerID);
    KillStreakData& Streak = It->second;
    if (bNew) {
        Streak.StreakNum = 1;
    } else if (Now - Streak.LastKillTime < MAX_TIME_BETWEEN_KILLS) {
        // The count stops at 5, which maps to the last word, so a sixth quick kill earns
        // Unstoppable again.
        if (Streak.StreakNum <= MAX_STREAK - 1) {
            ++Streak.StreakNum;
        }
        const int Index = Streak.StreakNum - 2;
        if (Index >= 0 && Index < static_cast<int>(StreakWords.size())) {
            AddAchiev(PlayerID, StreakWords[static_cast<size_t>(Index)]);
        }
    } else {
        Streak.StreakNum = 1;
    }
    Streak.LastKillTime = Now;

    if (PlayerID == 0) {
        // The user's lifetime multi-kill counters.
        if (Streak.StreakNum == 2) {
            OrbGameInstance::UpdateStats(StatUID::DoubleKills, 1, false);
        } else if (Streak.StreakNum == 3) {
            OrbGameInstance::UpdateStats(StatUID::TrippleKills, 1, false);
        }
    }
}

// Places count from the end: with LivePlayers at 3 the fighter is recorded as 4th.
void CombatStatistics::UpdatePlace(int PlayerID, int LivePlayers) {
    Record(Data, PlayerID).Place = LivePlayers + 1;
}

void CombatStatistics::OnRevive(int PlayerID) {
    ++Record(Data, PlayerID).Revives;
}

// Gives the number stored at the last kill, even when the window has since run out.
int CombatStatistics::GetKillStreak(int PlayerID) const {
    auto It = KStreakData.find(PlayerID);
    return It == KStreakData.end() ? 0 : It->second.StreakNum;
}

void CombatStatistics::AddAchiev(int Player, const std::string& Word) {
    if (Word.empty()) {
        return;
    }
    auto& List = Record(Data, Player).Achievements;
    if (!List) {
        List.emplace();
    }
    List->push_back(Word);
}

} // namespace Orb
