/*
 * Looks up upgrade coefficients by grid row through GetSafe, so a row past the end of an authored
 * list reads 0.
 */
#include "meta/EvoFormUpgradeConfigSO.h"

#include "core/ConfigJson.h"
#include "core/ExtensionMethods.h"
#include "core/JsonFields.h"

namespace EVO {

float EvoFormUpgradeConfigSO::GetAmountCoef(int EvoLevel) const {
    return Lumo::ExtensionMethods::GetSafe(AmountCoefsByEvoLevel, EvoLevel);
}

float EvoFormUpgradeConfigSO::GetCostCoef(int EvoLevel) const {
    return Lumo::ExtensionMethods::GetSafe(CostCoefByEvoLevel, EvoLevel);
}

} // namespace EVO
