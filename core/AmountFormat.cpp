/*
 * Shortens a count with integer arithmetic alone, trying the units from largest to smallest so
 * that the first one that fits is used.
 */
#include "core/AmountFormat.h"

namespace Lumo {

std::string FormatAmount(int64_t Amount) {
    if (Amount < 0) {
        // INT64_MIN has no positive counterpart, so negating it would overflow; INT64_MAX stands
        // in.
        return "-" + FormatAmount(Amount == INT64_MIN ? INT64_MAX : -Amount);
    }
    if (Amount < 100'000) {
        return std::to_string(Amount);
    }
    struct Unit {
        int64_t Size;
        const char* Suffix;
    };
    constexpr Unit Units[] = {{1'000'000'000'000, "T"}, {1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
    for (const Unit& U : Units) {
        if (Amount >= U.Size) {
            // Dividing by a tenth of the unit keeps one decimal: 123,456 / 100 = 1234, printed as
            // 123.4K.
            const int64_t Tenths = Amount / (U.Size / 10);
            return std::to_string(Tenths / 10) + "." + std::to_string(Tenths % 10) + U.Suffix;
        }
    }
    return std::to_string(Amount);
}

} // namespace Lumo
