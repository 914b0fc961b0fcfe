#include "combat/modes/QuickMatchConfigSO.h"

#include "core/JsonDateTime.h"
#include "core/OrbGameInstance.h"
#include "core/Persistence.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "items/JsonFields.h"

#include <cmath>

namespace Orb {

QuickMatchCombatSettingsSO* QuickMatchConfigSO::GetSettings() const {
    engine::DateTime PrevBattleTime;
    engine::DateTime NowUtc;
    if (engine::Engine::HasCurrent()) {
        PrevBattleTime = Lumo::Persistence::GetEncrypted(PrevBattleTimeKey, engine::DateTime{});
        NowUtc = engine::Engine::Current().clock().UtcNow();
    }
    bool bFlushToday = false;
    QuickMatchCombatSettingsSO* Chosen =
        ChooseSettings(OrbGameInstance::GetStat("QMTotalBattles"),
                       OrbGameInstance::GetStat("QMTodaysBattles"), PrevBattleTime, NowUtc, bFlushToday);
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
    if (!PrevBattleTime.IsZero() && PrevBattleTime.Date() < NowUtc.Date()) {
        engine::Log::Warning("Flush Quick Match!");
        bFlushToday = true;
        TodaysBattles = 0;
    }
    if (std::ceil(TodaysBattles) >= static_cast<float>(MediumQuickMatchesTodayCap)) {
        return N > HardCombatsCap ? VeryHard.get() : Hard.get();
    }
    return Medium.get();
}

void to_json(nlohmann::ordered_json& J, const QuickMatchConfigSO& C) {
    J = nlohmann::ordered_json{{"Easy", C.Easy},
                               {"Medium", C.Medium},
                               {"Hard", C.Hard},
                               {"VeryHard", C.VeryHard},
                               {"EasyCombatsCap", C.EasyCombatsCap},
                               {"MediumCombatsCap", C.MediumCombatsCap},
                               {"HardCombatsCap", C.HardCombatsCap},
                               {"MediumQuickMatchesTodayCap", C.MediumQuickMatchesTodayCap}};
}

void from_json(const nlohmann::ordered_json& J, QuickMatchConfigSO& C) {
    QuickMatchConfigSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "QuickMatchConfigSO")) {
        ReadConfigRef<QuickMatchCombatSettingsSO>(J, "Easy", Parsed.Easy);
        ReadConfigRef<QuickMatchCombatSettingsSO>(J, "Medium", Parsed.Medium);
        ReadConfigRef<QuickMatchCombatSettingsSO>(J, "Hard", Parsed.Hard);
        ReadConfigRef<QuickMatchCombatSettingsSO>(J, "VeryHard", Parsed.VeryHard);
        Lumo::JsonFields::Read(J, "EasyCombatsCap", Parsed.EasyCombatsCap);
        Lumo::JsonFields::Read(J, "MediumCombatsCap", Parsed.MediumCombatsCap);
        Lumo::JsonFields::Read(J, "HardCombatsCap", Parsed.HardCombatsCap);
        Lumo::JsonFields::Read(J, "MediumQuickMatchesTodayCap", Parsed.MediumQuickMatchesTodayCap);
    }
    C = std::move(Parsed);
}

} // namespace Orb
