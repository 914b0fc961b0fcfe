/*
 * Builds items, combines them and prints them. Both operators go through AddAmounts and
 * SubAmounts, which compute in 64 bits and clamp to the int range.
 */
#include "items/Item.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace Lumo {

namespace {

int ClampToInt(int64_t V) {
    constexpr int64_t Lo = std::numeric_limits<int>::min();
    constexpr int64_t Hi = std::numeric_limits<int>::max();
    return static_cast<int>(V < Lo ? Lo : (V > Hi ? Hi : V));
}

} // namespace

// Saturates instead of wrapping: 2147483647 plus 1 stays 2147483647.
int AddAmounts(int A, int B) {
    return ClampToInt(static_cast<int64_t>(A) + B);
}
int SubAmounts(int A, int B) {
    return ClampToInt(static_cast<int64_t>(A) - B);
}

Item::Item(std::string InType, std::string InUID, int InAmount, int InMaxAmount)
    : Type(std::move(InType)), UID(std::move(InUID)), Amount(InAmount), MaxAmount(InMaxAmount) {}

// A null pointer yields a default item.
Item::Item(const Item* Other) {
    if (Other) {
        *this = *Other;
    }
}

// Type and UID come from the left operand; the right one's are neither compared nor kept.
Item Item::operator+(const Item& Other) const {
    return Item(Type, UID, AddAmounts(Amount, Other.Amount), AddAmounts(MaxAmount, Other.MaxAmount));
}

Item Item::operator-(const Item& Other) const {
    return Item(Type, UID, SubAmounts(Amount, Other.Amount), SubAmounts(MaxAmount, Other.MaxAmount));
}

std::string Item::ToString() const {
    return "Item: " + Type + "/" + UID + " [" + std::to_string(Amount) + "/" + std::to_string(MaxAmount) +
           "]";
}

} // namespace Lumo
