#pragma once
// Unit data: the stat record every evolution form carries, its rarity, and the (unread) unit table.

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
void to_json(nlohmann::ordered_json& J, const FUnit& U);
void from_json(const nlohmann::ordered_json& J, FUnit& U);
void to_json(nlohmann::ordered_json& J, const FUnitUpgrade& U);
void from_json(const nlohmann::ordered_json& J, FUnitUpgrade& U);
void to_json(nlohmann::ordered_json& J, const AllUnitsSO& A);
void from_json(const nlohmann::ordered_json& J, AllUnitsSO& A);

} // namespace Orb
