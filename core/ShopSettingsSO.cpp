#include "core/ShopSettingsSO.h"

#include "core/ConfigJson.h"
#include "items/JsonFields.h"

namespace Orb {

void to_json(nlohmann::ordered_json& J, const ShopItemData& D) {
    J = nlohmann::ordered_json{{"UID", D.UID}, {"SKU", D.SKU}, {"ItemWithPrice", D.ItemWithPrice}};
}

void from_json(const nlohmann::ordered_json& J, ShopItemData& D) {
    ShopItemData Parsed;
    if (Lumo::JsonFields::IsRecord(J, "ShopItemData")) {
        Lumo::JsonFields::Read(J, "UID", Parsed.UID);
        Lumo::JsonFields::Read(J, "SKU", Parsed.SKU);
        Lumo::JsonFields::Read(J, "ItemWithPrice", Parsed.ItemWithPrice);
    }
    D = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const ShopSettingsSO& S) {
    J = nlohmann::ordered_json{{"ShopItems", S.ShopItems},
                               {"SecondsInGem", S.SecondsInGem},
                               {"CoinsAmountInGem", S.CoinsAmountInGem}};
}

void from_json(const nlohmann::ordered_json& J, ShopSettingsSO& S) {
    ShopSettingsSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "ShopSettingsSO")) {
        ConfigJson::ReadList(J, "ShopItems", Parsed.ShopItems);
        ConfigJson::ReadFloat(J, "SecondsInGem", Parsed.SecondsInGem);
        ConfigJson::ReadFloat(J, "CoinsAmountInGem", Parsed.CoinsAmountInGem);
    }
    S = std::move(Parsed);
}

} // namespace Orb
