#pragma once
// Authored gacha tables: named boxes of weighted reward items and multi boxes that open several
// boxes a random number of times. The draws themselves belong to Lumo::Gacha.
// Content: configs/LootBoxGacha.json (loot box contents) and configs/DailyDeals.json (daily deals):
// {"MultiBoxes":[{"UID","GachaBoxes":[Item]}], "Boxes":[{"BoxUID","RewardsList":[{"Item","Weight"}]}]}.
// A reward Item's Amount..MaxAmount is its amount range; a multi box entry's Amount..MaxAmount (upper
// end excluded) is how many times its box is opened.

#include "core/JsonRecord.h"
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

constexpr auto JsonFieldsOf(const GachaItem*) {
    using namespace JsonFields;
    return Record("GachaItem", Field("Item", &GachaItem::Item), Field("Weight", &GachaItem::Weight).Min(0));
}
constexpr auto JsonFieldsOf(const BoxData*) {
    using namespace JsonFields;
    return Record("BoxData", Field("BoxUID", &BoxData::BoxUID),
                  Field<List>("RewardsList", &BoxData::RewardsList));
}
constexpr auto JsonFieldsOf(const GachaMultiBox*) {
    using namespace JsonFields;
    return Record("GachaMultiBox", Field("UID", &GachaMultiBox::UID),
                  Field<List>("GachaBoxes", &GachaMultiBox::GachaBoxes));
}
constexpr auto JsonFieldsOf(const GachaConfig*) {
    using namespace JsonFields;
    return Record("GachaConfig", Field<List>("MultiBoxes", &GachaConfig::MultiBoxes),
                  Field<List>("Data", &GachaConfig::Data));
}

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

constexpr auto JsonFieldsOf(const GachaConfigSO*) {
    using namespace Lumo::JsonFields;
    return Record("GachaConfigSO", Field<List>("MultiBoxes", &GachaConfigSO::MultiBoxes),
                  Field<List>("Boxes", &GachaConfigSO::Boxes));
}

} // namespace Orb
