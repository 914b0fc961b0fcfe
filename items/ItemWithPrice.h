#pragma once
// What is obtained (Data) and what is paid for it (Cost, absent for free entries).

#include "items/Item.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Lumo {

struct ItemWithPrice {
    Item Data;
    std::optional<Item> Cost;

    ItemWithPrice() = default;
    ItemWithPrice(std::string Type, std::string UID, int Amount);

    // A copy of the left operand whose Data amounts change by the right operand's; Cost stays the left's.
    ItemWithPrice operator+(const ItemWithPrice& Other) const;
    ItemWithPrice operator-(const ItemWithPrice& Other) const;

    bool operator==(const ItemWithPrice&) const = default;

    std::string ToString() const { return Data.ToString(); }
};

// An absent Cost is written as null and read back from null or a missing field.
constexpr auto JsonFieldsOf(const ItemWithPrice*) {
    using namespace JsonFields;
    return Record("ItemWithPrice", Field("Data", &ItemWithPrice::Data),
                  Field<OrNull>("Cost", &ItemWithPrice::Cost));
}

} // namespace Lumo
