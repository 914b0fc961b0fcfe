#pragma once
// The shop's offers and the exchange rates of the hard currency.
// Content: configs/ShopSettings.json {"ShopItems":[{"UID","SKU","ItemWithPrice"}], "SecondsInGem",
// "CoinsAmountInGem"}.

#include "core/JsonRecord.h"
#include "items/ItemWithPrice.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Orb {

struct ShopItemData {
    std::string UID;
    // The store's product identifier of the offer.
    std::string SKU;
    // What the offer grants and, when paid in game currency, its cost.
    Lumo::ItemWithPrice ItemWithPrice;

    const std::string& GetSKU() const { return SKU; }

    bool operator==(const ShopItemData&) const = default;
};

class ShopSettingsSO {
public:
    std::vector<ShopItemData> ShopItems;
    // Seconds of loot box waiting bought by one "HARD".
    float SecondsInGem = 2;
    float CoinsAmountInGem = 2;
};

constexpr auto JsonFieldsOf(const ShopItemData*) {
    using namespace Lumo::JsonFields;
    return Record("ShopItemData", Field("UID", &ShopItemData::UID), Field("SKU", &ShopItemData::SKU),
                  Field("ItemWithPrice", &ShopItemData::ItemWithPrice));
}
constexpr auto JsonFieldsOf(const ShopSettingsSO*) {
    using namespace Lumo::JsonFields;
    return Record("ShopSettingsSO", Field<List>("ShopItems", &ShopSettingsSO::ShopItems),
                  Field("SecondsInGem", &ShopSettingsSO::SecondsInGem).Min(0),
                  Field("CoinsAmountInGem", &ShopSettingsSO::CoinsAmountInGem).Min(0));
}

} // namespace Orb
