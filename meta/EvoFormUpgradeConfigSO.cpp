#include "meta/EvoFormUpgradeConfigSO.h"

#include "core/ConfigJson.h"
#include "core/ExtensionMethods.h"
#include "items/JsonFields.h"

namespace EVO {

float EvoFormUpgradeConfigSO::GetAmountCoef(int EvoLevel) const {
    return Lumo::ExtensionMethods::GetSafe(AmountCoefsByEvoLevel, EvoLevel);
}

float EvoFormUpgradeConfigSO::GetCostCoef(int EvoLevel) const {
    return Lumo::ExtensionMethods::GetSafe(CostCoefByEvoLevel, EvoLevel);
}

void to_json(nlohmann::ordered_json& J, const EvoFormUpgradeConfigSO& C) {
    J = nlohmann::ordered_json::object();
    J["AmountCoefsByEvoLevel"] = C.AmountCoefsByEvoLevel;
    J["CostCoefByEvoLevel"] = C.CostCoefByEvoLevel;
    J["BaseSoftUpCost"] = C.BaseSoftUpCost;
    J["BaseHardUpCost"] = C.BaseHardUpCost;
    J["EvoLevel_HardStartsFrom"] = C.EvoLevel_HardStartsFrom;
    J["EvoGridLvlCoef_HP"] = C.EvoGridLvlCoef_HP;
    J["EvoGridLvlCoef_DMG"] = C.EvoGridLvlCoef_DMG;
    J["EvoFormLvlCoef_HP"] = C.EvoFormLvlCoef_HP;
    J["EvoFormLvlCoef_DMG"] = C.EvoFormLvlCoef_DMG;
}

void from_json(const nlohmann::ordered_json& J, EvoFormUpgradeConfigSO& C) {
    using Lumo::JsonFields::Read;
    using Orb::ConfigJson::ReadFloat;
    EvoFormUpgradeConfigSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "EvoFormUpgradeConfigSO")) {
        Read(J, "AmountCoefsByEvoLevel", Parsed.AmountCoefsByEvoLevel);
        Read(J, "CostCoefByEvoLevel", Parsed.CostCoefByEvoLevel);
        Read(J, "BaseSoftUpCost", Parsed.BaseSoftUpCost);
        Read(J, "BaseHardUpCost", Parsed.BaseHardUpCost);
        Read(J, "EvoLevel_HardStartsFrom", Parsed.EvoLevel_HardStartsFrom);
        ReadFloat(J, "EvoGridLvlCoef_HP", Parsed.EvoGridLvlCoef_HP);
        ReadFloat(J, "EvoGridLvlCoef_DMG", Parsed.EvoGridLvlCoef_DMG);
        ReadFloat(J, "EvoFormLvlCoef_HP", Parsed.EvoFormLvlCoef_HP);
        ReadFloat(J, "EvoFormLvlCoef_DMG", Parsed.EvoFormLvlCoef_DMG);
    }
    C = std::move(Parsed);
}

} // namespace EVO
