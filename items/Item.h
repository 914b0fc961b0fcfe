#pragma once
// The (type, UID, amount, max amount) record for everything that is owned, paid or granted.

#include "core/JsonRecord.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Lumo {

struct Item {
    std::string Type;
    std::string UID;
    // Signed: negative amounts are allowed in arithmetic and deltas.
    int Amount = 0;
    // Meaning depends on the use: form level, full-performance reward, bonus part, box slot index.
    int MaxAmount = 0;

    Item() = default;
    Item(std::string InType, std::string InUID, int InAmount = 0, int InMaxAmount = 0);
    // Copy of an item that may be missing; a missing one gives an empty item.
    explicit Item(const Item* Other);

    // Type and UID come from the left operand; amounts combine component-wise.
    Item operator+(const Item& Other) const;
    Item operator-(const Item& Other) const;

    bool operator==(const Item&) const = default;

    std::string ToString() const;
};

// Amount arithmetic saturates at the int range instead of overflowing.
int AddAmounts(int A, int B);
int SubAmounts(int A, int B);

constexpr auto JsonFieldsOf(const Item*) {
    using namespace JsonFields;
    return Record("Item", Field("Type", &Item::Type), Field("UID", &Item::UID),
                  Field("Amount", &Item::Amount).Min(0), Field("MaxAmount", &Item::MaxAmount));
}

} // namespace Lumo
