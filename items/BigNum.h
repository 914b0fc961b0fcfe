#pragma once
// A named arbitrary-precision signed counter.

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
void to_json(nlohmann::ordered_json& J, const BigNum& N);
void from_json(const nlohmann::ordered_json& J, BigNum& N);

} // namespace Lumo
