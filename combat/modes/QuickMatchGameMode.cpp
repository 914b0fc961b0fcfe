/*
 * Runs a quick match on top of the common combat mode by adding bots to the start data, raising
 * their levels and counting the user's kills. The user is fighter 0 throughout: bots are numbered
 * from 1, and a kill goes to the profile only when the killer's ID is 0. The level target comes
 * from QuickMatchRoster, so both follow one formula.
 */
#include "combat/modes/QuickMatchGameMode.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/modes/QuickMatchRoster.h"
#include "core/CombatSettingsSO.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "items/FUser.h"

#include <algorithm>

namespace Orb {

CombatStartData QuickMatchGameMode::GenerateStartData() {
    CombatStartData Data = CombatGameMode::GenerateStartData();
    // The base data comes first and bots fill the remaining IDs: with x = 4 they are 1, 2 and 3,
    // and with x of 1 or less none is added.
    for (int ID = 1; ID < Data.ActiveMaxPlayers.x; ++ID) {
        Data.Players.push_back(MakeBotFighter(ID));
    }
    return Data;
}

void QuickMatchGameMode::AdjustLevelForAI(CombatPawnController& Controller) {
    const CombatPawn* User = CState.GetPlayerHero();
    CombatPawn* Bot = Controller.Pawn.Get();
    if (!User || !Bot) {
        return;
    }
    const auto* Settings = dynamic_cast<const QuickMatchCombatSettingsSO*>(CSettings.get());
    if (!Settings) {
        engine::Log::Warning("Quick match without quick match settings: bots keep their level",
                             gameObject().Name());
        return;
    }
    // Without a game instance performance counts as 0, which makes the target Scale.x times the
    // user's level.
    const float Perfomance = OrbGameInstance::Exist() ? OrbGameInstance::GetStat(StatUID::AvPerfomance) : 0.f;
    const int Target = QuickMatchRoster::BotTargetLevel(Settings->AILevelScaleByPerfomance, Perfomance,
                                                        User->CurrentLevel());
    const int Level = Bot->CurrentLevel();
    // One skill goes with each level gained: a bot at 3 with a target of 5 gets 2 skills, then
    // level 5.
    if (Level < Target) {
        // Never lowered.
        Controller.AddNewSkill(Target - Level);
        Controller.SetLevel(Target, Target - Level);
    }
}

void QuickMatchGameMode::OnCombatHeroDead_Routine(CombatPawnController& Controller, int KillerID) {
    CombatGameMode::OnCombatHeroDead_Routine(Controller, KillerID);
    // The base handling runs for every death; only the profile statistic depends on the killer.
    if (KillerID == 0 && OrbGameInstance::Exist()) {
        OrbGameInstance::UpdateStats(StatUID::QMTotalKills, 1, false);
    }
}

} // namespace Orb
