#pragma once
// Arbitrary-precision counters by UID with a change event.

#include "core/JsonRecord.h"
#include "engine/core/Event.h"
#include "items/BigNum.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Lumo {

class BigNumStore {
public:
    std::map<std::string, BigNum> BigData;

    // Raised after a change: the stored number and the number that was added or removed.
    engine::Event<const BigNum& /*Current*/, const BigNum& /*Delta*/> EventOnBigNumChange;

    BigNumStore() = default;
    // Copies and moves carry the numbers only; subscribers stay with the store they subscribed to.
    BigNumStore(const BigNumStore& Other) : BigData(Other.BigData) {}
    BigNumStore(BigNumStore&& Other) noexcept : BigData(std::move(Other.BigData)) {}
    BigNumStore& operator=(const BigNumStore& Other);
    BigNumStore& operator=(BigNumStore&& Other) noexcept;
    ~BigNumStore() = default;

    // A copy of the stored number, or a zero number with that UID (not inserted).
    BigNum Get(std::string_view UID) const;
    // False for an empty UID; otherwise adds to the stored number or stores a copy.
    bool Add(const BigNum& AddMe);
    // False for an empty or unknown UID; the result may go below zero.
    bool Remove(const BigNum& RemoveMe);
    // Stored amount >= Num's amount; false when not stored.
    bool Has(const BigNum& Num) const;
};

constexpr auto JsonFieldsOf(const BigNumStore*) {
    return JsonFields::Record("BigNumStore", JsonFields::Field("BigData", &BigNumStore::BigData));
}
// The key is what lookups use.
void AfterFieldsRead(BigNumStore& S);

} // namespace Lumo
