/*
 * Builds priced entries and combines their Data amounts with saturating arithmetic; the right
 * operand's Type, UID and Cost are ignored, so callers must pair matching entries.
 */
#include "items/ItemWithPrice.h"

#include <utility>

namespace Lumo {

// Cost stays empty, so the entry is free until one is set.
ItemWithPrice::ItemWithPrice(std::string Type, std::string UID, int Amount)
    : Data(std::move(Type), std::move(UID), Amount, 0) {}

ItemWithPrice ItemWithPrice::operator+(const ItemWithPrice& Other) const {
    ItemWithPrice Result = *this;
    Result.Data.Amount = AddAmounts(Data.Amount, Other.Data.Amount);
    Result.Data.MaxAmount = AddAmounts(Data.MaxAmount, Other.Data.MaxAmount);
    return Result;
}

ItemWithPrice ItemWithPrice::operator-(const ItemWithPrice& Other) const {
    ItemWithPrice Result = *this;
    // There is no floor at zero: 3 minus 5 gives -2.
    Result.Data.Amount = SubAmounts(Data.Amount, Other.Data.Amount);
    Result.Data.MaxAmount = SubAmounts(Data.MaxAmount, Other.Data.MaxAmount);
    return Result;
}

} // namespace Lumo
