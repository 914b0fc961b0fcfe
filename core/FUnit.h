#pragma once
// Unit data: the stat record every evolution form carries, its rarity, and the (unread) unit table.

#include "core/JsonRecord.h"
#include "items/Item.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Orb {

// Indexes the registry's rarity colour lists.
enum class ERarity : int32_t {
    NONE = 0,
    COMMON = 1,
    UNCOMMON = 2,
    RARE = 3,
    EPIC = 4,
    LEGENDARY = 5,
    MYSTERY = 6,
    RARITY_COUNT = 7
};

const char* ToString(ERarity Rarity);

struct FUnit {
    using ERarity = Orb::ERarity;

    std::string UID;
    ERarity Rarity = ERarity::NONE;
    // Items of type "Stat" ("HP", "DMG"); "StatMF" is reserved for multipliers.
    std::vector<Lumo::Item> Stats;

    // The first stat with this type and UID; nullptr for empty arguments or no match.
    const Lumo::Item* GetStat(std::string_view Type, std::string_view UID) const;
    int GetStatAmount(std::string_view Type, std::string_view UID) const;
    int GetHP() const;
    int GetDamage() const;

    bool operator==(const FUnit&) const = default;
};

struct FUnitUpgrade {
    std::string ByUID;
    ERarity ByRarity = ERarity::NONE;
    std::vector<Lumo::Item> Cost;

    bool operator==(const FUnitUpgrade&) const = default;
};

// Authored unit table; kept for content compatibility, no feature reads it.
struct AllUnitsSO {
    std::vector<FUnit> AllUnits;
    std::vector<FUnitUpgrade> UnitsUpgradeData;
};

// Rarity is written by name ("RARE"); a number in range is accepted when read.
void to_json(nlohmann::ordered_json& J, const ERarity& R);
void from_json(const nlohmann::ordered_json& J, ERarity& R);
constexpr auto JsonFieldsOf(const FUnit*) {
    using namespace Lumo::JsonFields;
    return Record("FUnit", Field("UID", &FUnit::UID), Field("Rarity", &FUnit::Rarity),
                  Field<List>("Stats", &FUnit::Stats));
}
constexpr auto JsonFieldsOf(const FUnitUpgrade*) {
    using namespace Lumo::JsonFields;
    return Record("FUnitUpgrade", Field("ByUID", &FUnitUpgrade::ByUID),
                  Field("ByRarity", &FUnitUpgrade::ByRarity), Field<List>("Cost", &FUnitUpgrade::Cost));
}
constexpr auto JsonFieldsOf(const AllUnitsSO*) {
    using namespace Lumo::JsonFields;
    return Record("AllUnitsSO", Field<List>("AllUnits", &AllUnitsSO::AllUnits),
                  Field<List>("UnitsUpgradeData", &AllUnitsSO::UnitsUpgradeData));
}

} // namespace Orb
