#include "combat/modes/BossDuelConfigSO.h"

#include "items/JsonFields.h"

namespace Orb {

void to_json(nlohmann::ordered_json& J, const BossDuelConfigSO& C) {
    J = nlohmann::ordered_json{{"CombatSettings", C.CombatSettings}};
}

void from_json(const nlohmann::ordered_json& J, BossDuelConfigSO& C) {
    BossDuelConfigSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "BossDuelConfigSO")) {
        ReadConfigRef<BossDuelCombatSettingsSO>(J, "CombatSettings", Parsed.CombatSettings);
    }
    C = std::move(Parsed);
}

} // namespace Orb
