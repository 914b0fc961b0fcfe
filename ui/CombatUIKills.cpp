// The battle screen's kill feed, streak banner and corner counters.
#include "combat/actors/CombatPawn.h"
#include "combat/modes/CombatState.h"
#include "combat/modes/KillStreak.h"
#include "combat/modes/KillsStatLabel.h"
#include "combat/modes/UICombatEvents.h"
#include "ui/CombatUI.h"

namespace Orb {

// Each counter is optional and is written only when its label exists.
void CombatUI::UpdateStatsCorner(const CombatState& State) {
    if (KillsStatLabelRef && State.CStatistics) {
        // Unchanged until the user has a record.
        const auto& Data = State.CStatistics->Data;
        if (auto It = Data.find(0); It != Data.end()) {
            KillsStatLabelRef->SetValue(It->second.Kills);
        }
    }
    if (LeftStatLabel) {
        LeftStatLabel->SetValue(State.RemainedPlayersCount());
    }
}

// Passes one kill on to the feed, the corner counters and the streak, in that order. Killer may
// differ from KillerID in use: the feed takes the pawn, the streak takes the number.
void CombatUI::HandleKill(const CombatState& State, const FCombatPlayer& Dead, CombatPawn* Killer,
                          int KillerID) {
    if (UICombatEventsRef) {
        UICombatEventsRef->AddEventEntry(Dead, Killer);
    }
    UpdateStatsCorner(State);
    if (KillStreakRef) {
        // The streak is given the feed at the first kill that finds it without one, before
        // TrySetNewStreak runs.
        if (!KillStreakRef->Feed) {
            KillStreakRef->Feed = UICombatEventsRef;
        }
        KillStreakRef->TrySetNewStreak(State, KillerID);
    }
}

} // namespace Orb
