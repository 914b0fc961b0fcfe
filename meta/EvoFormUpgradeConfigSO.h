#pragma once
// Content: content/configs/EvoUpgradeConfig.json (registry entry EvoUpgradeConfig).
// Prices and stat gains of form upgrades. The per-row lists read 0 past their end.

#include <nlohmann/json.hpp>
#include <vector>

namespace EVO {

class EvoFormUpgradeConfigSO {
public:
    // Card-requirement coefficient per evolution level (grid row).
    std::vector<float> AmountCoefsByEvoLevel;
    // Currency-cost coefficient per evolution level.
    std::vector<float> CostCoefByEvoLevel;
    int BaseSoftUpCost = 100;
    int BaseHardUpCost = 1;
    // First evolution level whose upgrades cost HARD instead of SOFT.
    int EvoLevel_HardStartsFrom = 3;
    float EvoGridLvlCoef_HP = 0.5f;
    float EvoGridLvlCoef_DMG = 0.5f;
    float EvoFormLvlCoef_HP = 0.25f;
    float EvoFormLvlCoef_DMG = 0.25f;

    float GetAmountCoef(int EvoLevel) const;
    float GetCostCoef(int EvoLevel) const;
};

void to_json(nlohmann::ordered_json& J, const EvoFormUpgradeConfigSO& C);
void from_json(const nlohmann::ordered_json& J, EvoFormUpgradeConfigSO& C);

} // namespace EVO
