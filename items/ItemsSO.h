#pragma once
// Configuration asset: a list of priced items looked up by the UID of what they give.

#include "core/JsonRecord.h"
#include "items/ItemWithPrice.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo {

class ItemsSO {
public:
    std::vector<ItemWithPrice> WithCost;
    // When not empty, replaces every entry's Data.Type on load.
    std::string OverrideItemsType;
    // Data.UID -> entry; built by OnLoad, not authored.
    std::map<std::string, ItemWithPrice> Table;

    // Builds Table from WithCost. Call after reading the asset.
    void OnLoad();

    // The entry for the UID, or nullptr when the UID is empty or unknown.
    const ItemWithPrice* Get(std::string_view UID) const;
};

// Reads and writes the authored fields only; the reader of the asset calls OnLoad afterwards.
constexpr auto JsonFieldsOf(const ItemsSO*) {
    using namespace JsonFields;
    return Record("ItemsSO", Field("WithCost", &ItemsSO::WithCost),
                  Field("OverrideItemsType", &ItemsSO::OverrideItemsType));
}

} // namespace Lumo
