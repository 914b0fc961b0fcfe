#pragma once
// A named arbitrary-precision signed counter.

#include "core/JsonRecord.h"

#include <gmpxx.h>
#include <nlohmann/json.hpp>
#include <string>

namespace Lumo {

struct BigNum {
    std::string UID;
    mpz_class Amount;

    BigNum() = default;
    BigNum(std::string InUID, mpz_class InAmount);

    // Amount := Amount * round_half_even(Coef * 100) / 100, the division truncating towards zero.
    // A coefficient of exactly 1 changes nothing.
    void ApplyCoef(float Coef);

    bool operator==(const BigNum& Other) const { return UID == Other.UID && Amount == Other.Amount; }

    std::string ToString() const;
};

// Amount is written as a decimal string (any size survives); read from a string or a JSON integer.
struct DecimalAmount {
    static void Read(const nlohmann::ordered_json& J, const char* Key, mpz_class& Out);
    static nlohmann::ordered_json Write(const mpz_class& Value) { return Value.get_str(); }
};

constexpr auto JsonFieldsOf(const BigNum*) {
    using namespace JsonFields;
    return Record("BigNum", Field("UID", &BigNum::UID), Field<DecimalAmount>("Amount", &BigNum::Amount));
}

} // namespace Lumo
