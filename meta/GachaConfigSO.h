#pragma once
// Authored gacha tables: named boxes of weighted reward items and multi boxes that open several
// boxes a random number of times. The draws themselves belong to Lumo::Gacha.
// Content: configs/LootBoxGacha.json (loot box contents) and configs/DailyDeals.json (daily deals):
// {"MultiBoxes":[{"UID","GachaBoxes":[Item]}], "Boxes":[{"BoxUID","RewardsList":[{"Item","Weight"}]}]}.
// A reward Item's Amount..MaxAmount is its amount range; a multi box entry's Amount..MaxAmount (upper
// end excluded) is how many times its box is opened.

#include "items/Item.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Lumo {

struct GachaItem {
    // Amount = minimum, MaxAmount = maximum.
    Lumo::Item Item{};
    int Weight = 0;

    GachaItem() = default;
    GachaItem(const Lumo::Item& I, int W) : Item(I), Weight(W) {}

    bool operator==(const GachaItem&) const = default;
};

struct BoxData {
    std::string BoxUID{};
    std::vector<GachaItem> RewardsList{};

    bool operator==(const BoxData&) const = default;
};

struct GachaMultiBox {
    std::string UID{};
    // Each names a gacha box by UID; Amount..MaxAmount is how often to open it.
    std::vector<Item> GachaBoxes{};

    bool operator==(const GachaMultiBox&) const = default;
};

// Authored beside the asset; no rule reads it.
struct GachaConfig {
    std::vector<Item> MultiBoxes{};
    std::vector<BoxData> Data{};

    bool operator==(const GachaConfig&) const = default;
};

void to_json(nlohmann::ordered_json& J, const GachaItem& G);
void from_json(const nlohmann::ordered_json& J, GachaItem& G);
void to_json(nlohmann::ordered_json& J, const BoxData& B);
void from_json(const nlohmann::ordered_json& J, BoxData& B);
void to_json(nlohmann::ordered_json& J, const GachaMultiBox& M);
void from_json(const nlohmann::ordered_json& J, GachaMultiBox& M);
void to_json(nlohmann::ordered_json& J, const GachaConfig& C);
void from_json(const nlohmann::ordered_json& J, GachaConfig& C);

} // namespace Lumo

namespace Orb {

class GachaConfigSO {
public:
    std::vector<Lumo::GachaMultiBox> MultiBoxes{};
    std::vector<Lumo::BoxData> Boxes{};
    // BoxUID -> box, first of equal UIDs; built by OnEnable.
    std::map<std::string, Lumo::BoxData> Table;

    // Builds Table; no boxes logs "GACHA boxes config is empty!".
    void OnEnable();

    // The box, or nullptr. Valid while this asset lives.
    const Lumo::BoxData* Get(const std::string& BoxUID) const;
    // The first multi box with this UID; nullptr for an empty or unknown UID.
    const Lumo::GachaMultiBox* GetMultiBox(const std::string& uid) const;
};

void to_json(nlohmann::ordered_json& J, const GachaConfigSO& C);
void from_json(const nlohmann::ordered_json& J, GachaConfigSO& C);

} // namespace Orb
