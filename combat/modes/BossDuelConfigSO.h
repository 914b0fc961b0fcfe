#pragma once
// The boss duel's battle settings.
// Content: configs/BossDuelConfig.json {"CombatSettings": name of a BossDuelCombatSettingsSO asset
// (configs/BossDuel_Settings.json) or the settings written in place}.

#include "core/CombatSettingsSO.h"
#include "core/ConfigRef.h"
#include "core/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace Orb {

class BossDuelConfigSO {
public:
    ConfigRef<BossDuelCombatSettingsSO> CombatSettings;
};

constexpr auto JsonFieldsOf(const BossDuelConfigSO*) {
    using namespace Lumo::JsonFields;
    return Record("BossDuelConfigSO", Field<RefAs<BossDuelCombatSettingsSO>>(
                                          "CombatSettings", &BossDuelConfigSO::CombatSettings));
}

} // namespace Orb
