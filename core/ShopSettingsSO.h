#pragma once
// The shop's offers and the exchange rates of the hard currency.
// Content: configs/ShopSettings.json {"ShopItems":[{"UID","SKU","ItemWithPrice"}], "SecondsInGem",
// "CoinsAmountInGem"}.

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

void to_json(nlohmann::ordered_json& J, const ShopItemData& D);
void from_json(const nlohmann::ordered_json& J, ShopItemData& D);
void to_json(nlohmann::ordered_json& J, const ShopSettingsSO& S);
void from_json(const nlohmann::ordered_json& J, ShopSettingsSO& S);

} // namespace Orb
