#pragma once
// Quick match: the four difficulty settings and the thresholds that choose among them by the user's
// experience.
// Content: configs/QuickMatchConfig.json {"Easy","Medium","Hard","VeryHard" (names of
// QuickMatchCombatSettingsSO assets, or settings written in place), "EasyCombatsCap",
// "MediumCombatsCap", "HardCombatsCap", "MediumQuickMatchesTodayCap"}.
// Settings assets shipped: configs/QM_Easy.json, QM_Medium.json, QM_Hard.json, QM_VeryHard.json.

#include "core/CombatSettingsSO.h"
#include "core/ConfigRef.h"
#include "core/JsonRecord.h"
#include "core/SavedKeys.h"
#include "engine/time/DateTime.h"

#include <nlohmann/json.hpp>

namespace Orb {

class QuickMatchConfigSO {
public:
    static constexpr const char* PrevBattleTimeKey = Lumo::SavedKeys::PrevBattleTime;

    ConfigRef<QuickMatchCombatSettingsSO> Easy;
    ConfigRef<QuickMatchCombatSettingsSO> Medium;
    ConfigRef<QuickMatchCombatSettingsSO> Hard;
    ConfigRef<QuickMatchCombatSettingsSO> VeryHard;
    // Thresholds on quick matches played.
    int EasyCombatsCap = 10;
    int MediumCombatsCap = 30;
    int HardCombatsCap = 300;
    // Quick matches a day after which a veteran plays the hard settings.
    int MediumQuickMatchesTodayCap = 3;

    // The settings for the user's statistics ("QMTotalBattles", "QMTodaysBattles", "PrevBattleTime").
    // A veteran's first choice on a new UTC day logs "Flush Quick Match!" and resets "QMTodaysBattles".
    // nullptr only when the chosen settings asset is missing.
    QuickMatchCombatSettingsSO* GetSettings() const;

    // The same choice from given statistics. PrevBattleTime zero = never played. Sets bFlushToday (and
    // logs) when today's count must be reset; the choice then counts today's matches as 0.
    QuickMatchCombatSettingsSO* ChooseSettings(float TotalBattles, float TodaysBattles,
                                               engine::DateTime PrevBattleTime, engine::DateTime NowUtc,
                                               bool& bFlushToday) const;
};

constexpr auto JsonFieldsOf(const QuickMatchConfigSO*) {
    using namespace Lumo::JsonFields;
    using Ref = RefAs<QuickMatchCombatSettingsSO>;
    return Record(
        "QuickMatchConfigSO", Field<Ref>("Easy", &QuickMatchConfigSO::Easy),
        Field<Ref>("Medium", &QuickMatchConfigSO::Medium), Field<Ref>("Hard", &QuickMatchConfigSO::Hard),
        Field<Ref>("VeryHard", &QuickMatchConfigSO::VeryHard),
        Field("EasyCombatsCap", &QuickMatchConfigSO::EasyCombatsCap).Min(0),
        Field("MediumCombatsCap", &QuickMatchConfigSO::MediumCombatsCap).Min(0),
        Field("HardCombatsCap", &QuickMatchConfigSO::HardCombatsCap).Min(0),
        Field("MediumQuickMatchesTodayCap", &QuickMatchConfigSO::MediumQuickMatchesTodayCap).Min(0));
}

} // namespace Orb
