/*
 * Scales, prints and parses arbitrary-precision amounts; scaling works in whole percents, so
 * digits of a coefficient beyond the second decimal are rounded off.
 */
#include "items/BigNum.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <cmath>
#include <utility>

namespace Lumo {

BigNum::BigNum(std::string InUID, mpz_class InAmount) : UID(std::move(InUID)), Amount(std::move(InAmount)) {}

void BigNum::ApplyCoef(float Coef) {
    if (Coef == 1.0f) {
        return;
    }
    // The product is taken in float, as the coefficient is authored in float.
    const float Scaled = Coef * 100.0f;
    // Checked after the multiplication, so a finite coefficient that overflows when scaled is
    // refused too.
    if (!std::isfinite(Scaled)) {
        engine::Log::Warning("Unable apply coefficient to BigNum -> coefficient is not finite!", UID);
        return;
    }
    mpz_class Percent;
    // The limit stays below the largest 32-bit int, 2147483647. Ties go to the even percent: 0.125
    // gives 12.5, which becomes 12.
    if (std::fabs(Scaled) < 2.0e9) {
        Percent = engine::math::RoundToEven(Scaled);
    } else {
        // Beyond int range; the value is already integral at this size.
        Percent = mpz_class(static_cast<double>(std::nearbyint(Scaled)));
    }
    mpz_class Product = Amount * Percent;
    // Multiplying first keeps the precision: 7 at 1.5 is 1050 / 100 = 10, and -7 gives -10.
    mpz_tdiv_q_ui(Amount.get_mpz_t(), Product.get_mpz_t(), 100);
}

std::string BigNum::ToString() const {
    return "BigNum [ " + UID + " , " + Amount.get_str() + " ]";
}

void DecimalAmount::Read(const nlohmann::ordered_json& J, const char* Key, mpz_class& Out) {
    const auto It = J.find(Key);
    // A missing or null key leaves Out as it was.
    if (It == J.end() || It->is_null()) {
        return;
    }
    if (It->is_number_integer()) {
        // dump() writes the integer exactly, signed or unsigned.
        Out.set_str(It->dump(), 10);
    } else if (It->is_string()) {
        const auto& Text = It->get_ref<const std::string&>();
        // Parsed separately so that bad text throws without touching Out.
        mpz_class Parsed;
        if (Text.empty() || Parsed.set_str(Text, 10) != 0) {
            throw nlohmann::ordered_json::type_error::create(
                302, "BigNum Amount must be a decimal integer, not \"" + Text + "\"", &*It);
        }
        Out = std::move(Parsed);
    } else {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("BigNum Amount must be a string or an integer, not ") + It->type_name(), &*It);
    }
}

} // namespace Lumo
