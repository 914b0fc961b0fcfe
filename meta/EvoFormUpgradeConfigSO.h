#pragma once
// Content: content/configs/EvoUpgradeConfig.json (registry entry EvoUpgradeConfig).
// Prices and stat gains of form upgrades. The per-row lists read 0 past their end.

#include "core/JsonRecord.h"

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

constexpr auto JsonFieldsOf(const EvoFormUpgradeConfigSO*) {
    using namespace Lumo::JsonFields;
    using C = EvoFormUpgradeConfigSO;
    return Record("EvoFormUpgradeConfigSO", Field("AmountCoefsByEvoLevel", &C::AmountCoefsByEvoLevel).Min(0),
                  Field("CostCoefByEvoLevel", &C::CostCoefByEvoLevel).Min(0),
                  Field("BaseSoftUpCost", &C::BaseSoftUpCost).Min(0),
                  Field("BaseHardUpCost", &C::BaseHardUpCost).Min(0),
                  Field("EvoLevel_HardStartsFrom", &C::EvoLevel_HardStartsFrom).Min(0),
                  Field("EvoGridLvlCoef_HP", &C::EvoGridLvlCoef_HP),
                  Field("EvoGridLvlCoef_DMG", &C::EvoGridLvlCoef_DMG),
                  Field("EvoFormLvlCoef_HP", &C::EvoFormLvlCoef_HP),
                  Field("EvoFormLvlCoef_DMG", &C::EvoFormLvlCoef_DMG));
}

} // namespace EVO
