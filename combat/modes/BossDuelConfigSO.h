#pragma once
// The boss duel's battle settings.
// Content: configs/BossDuelConfig.json {"CombatSettings": name of a BossDuelCombatSettingsSO asset
// (configs/BossDuel_Settings.json) or the settings written in place}.

#include "core/CombatSettingsSO.h"
#include "core/ConfigRef.h"

#include <nlohmann/json.hpp>

namespace Orb {

class BossDuelConfigSO {
public:
    ConfigRef<BossDuelCombatSettingsSO> CombatSettings;
};

void to_json(nlohmann::ordered_json& J, const BossDuelConfigSO& C);
void from_json(const nlohmann::ordered_json& J, BossDuelConfigSO& C);

} // namespace Orb
