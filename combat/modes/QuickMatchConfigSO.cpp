/*
 * Picks the difficulty settings for a quick match from how many the user has played in all and
 * today. GetSettings gathers the saved statistics and dates, ChooseSettings decides from those
 * values alone, and GetSettings then writes back the daily reset the choice asks for. The decision
 * therefore has no effect on the profile when called directly.
 */
#include "combat/modes/QuickMatchConfigSO.h"

#include "core/JsonDateTime.h"
#include "core/JsonFields.h"
#include "core/Persistence.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "items/FUser.h"

#include <cmath>

namespace Orb {

QuickMatchCombatSettingsSO* QuickMatchConfigSO::GetSettings() const {
    engine::DateTime PrevBattleTime;
    engine::DateTime NowUtc;
    // With no engine running both dates keep their default value, so no stored date is read.
    if (engine::Engine::HasCurrent()) {
        PrevBattleTime = Lumo::Persistence::GetEncrypted(PrevBattleTimeKey, engine::DateTime{});
        NowUtc = OrbGameInstance::TimersNow();
    }
    bool bFlushToday = false;
    QuickMatchCombatSettingsSO* Chosen =
        ChooseSettings(OrbGameInstance::GetStat(StatUID::QMTotalBattles),
                       OrbGameInstance::GetStat("QMTodaysBattles"), PrevBattleTime, NowUtc, bFlushToday);
    // The stored count is cleared here because ChooseSettings only reports the need.
    // PrevBattleTime is left as it is, so the same stored date asks for the reset again on the
    // next call.
    if (bFlushToday) {
        OrbGameInstance::UpdateStats("QMTodaysBattles", 0, true);
    }
    return Chosen;
}

QuickMatchCombatSettingsSO* QuickMatchConfigSO::ChooseSettings(float TotalBattles, float TodaysBattles,
                                                               engine::DateTime PrevBattleTime,
                                                               engine::DateTime NowUtc,
                                                               bool& bFlushToday) const {
    bFlushToday = false;
    const int N = engine::math::RoundToEven(TotalBattles);
    if (N <= EasyCombatsCap) {
        return Easy.get();
    }
    if (N <= MediumCombatsCap) {
        return Medium.get();
    }
    // Reached only above MediumCombatsCap, so newer users never trigger the reset. Whole dates are
    // compared: a battle at 23:50 and a choice at 00:10 count as different days.
    if (!PrevBattleTime.IsZero() && PrevBattleTime.Date() < NowUtc.Date()) {
        engine::Log::Warning("Flush Quick Match!");
        bFlushToday = true;
        TodaysBattles = 0;
    }
    // With the default caps, 31 battles in all and 2 today give Medium; a third today gives Hard,
    // or VeryHard once the total reaches 301.
    if (std::ceil(TodaysBattles) >= static_cast<float>(MediumQuickMatchesTodayCap)) {
        return N > HardCombatsCap ? VeryHard.get() : Hard.get();
    }
    return Medium.get();
}

} // namespace Orb
