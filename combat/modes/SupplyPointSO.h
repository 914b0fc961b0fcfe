#pragma once
// The supply point's prices and skill picks.
// Content: configs/SupplyPoint.json {"TotalSkills", "HealCost": item, "SkillCost": item}.

#include "core/JsonRecord.h"
#include "items/Item.h"

namespace Orb {

class SupplyPointSO {
public:
    static constexpr const char* AssetName = "SupplyPoint";

    int TotalSkills = 2;
    Lumo::Item HealCost{"Resource", "HARD", 10};
    Lumo::Item SkillCost{"Resource", "HARD", 15};
};

constexpr auto JsonFieldsOf(const SupplyPointSO*) {
    using namespace Lumo::JsonFields;
    return Record("SupplyPointSO", Field("TotalSkills", &SupplyPointSO::TotalSkills).Min(0),
                  Field("HealCost", &SupplyPointSO::HealCost), Field("SkillCost", &SupplyPointSO::SkillCost));
}

} // namespace Orb
