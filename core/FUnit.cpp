/*
 * Looks up unit stats by type and UID and converts rarities to and from JSON, with one name table
 * serving both directions.
 */
#include "core/FUnit.h"

#include "core/ConfigJson.h"
#include "core/JsonFields.h"
#include "items/ItemTypes.h"

#include <array>

namespace Orb {

namespace {
// The index is the enum value, so the order must match ERarity: RARE is 3 and sits at index 3.
constexpr std::array<const char*, 8> RarityNames = {"NONE", "COMMON",    "UNCOMMON", "RARE",
                                                    "EPIC", "LEGENDARY", "MYSTERY",  "RARITY_COUNT"};
}

const char* ToString(ERarity Rarity) {
    // A negative value becomes a huge unsigned index, so the single upper bound test also sends it
    // to "NONE".
    const auto Idx = static_cast<size_t>(Rarity);
    return Idx < RarityNames.size() ? RarityNames[Idx] : "NONE";
}

const Lumo::Item* FUnit::GetStat(std::string_view Type, std::string_view InUID) const {
    if (Type.empty() || InUID.empty()) {
        return nullptr;
    }
    for (const Lumo::Item& Stat : Stats) {
        if (Stat.Type == Type && Stat.UID == InUID) {
            return &Stat;
        }
    }
    return nullptr;
}

int FUnit::GetStatAmount(std::string_view Type, std::string_view InUID) const {
    const Lumo::Item* Stat = GetStat(Type, InUID);
    // A missing stat and a stat with amount 0 both give 0; GetStat tells them apart.
    return Stat ? Stat->Amount : 0;
}

int FUnit::GetHP() const {
    return GetStatAmount(Lumo::ItemType::Stat, Lumo::ItemUID::HP);
}

int FUnit::GetDamage() const {
    return GetStatAmount(Lumo::ItemType::Stat, Lumo::ItemUID::DMG);
}

void to_json(nlohmann::ordered_json& J, const ERarity& R) {
    J = ToString(R);
}

void from_json(const nlohmann::ordered_json& J, ERarity& R) {
    if (J.is_string()) {
        const auto& Name = J.get_ref<const std::string&>();
        for (size_t Idx = 0; Idx < RarityNames.size(); ++Idx) {
            if (Name == RarityNames[Idx]) {
                R = static_cast<ERarity>(Idx);
                return;
            }
        }
        throw nlohmann::ordered_json::type_error::create(302, "unknown rarity '" + Name + "'", &J);
    }
    // Starting at -1 lets the range test also reject JSON that is no integer, such as null or 2.5.
    // R is assigned only on success, so a throw leaves it unchanged.
    int Value = -1;
    if (J.is_number_integer()) {
        Lumo::JsonFields::ReadValue(J, "rarity", Value);
    }
    if (Value < 0 || Value >= static_cast<int>(RarityNames.size())) {
        throw nlohmann::ordered_json::type_error::create(302, "rarity must be a name or 0..7", &J);
    }
    R = static_cast<ERarity>(Value);
}

} // namespace Orb
