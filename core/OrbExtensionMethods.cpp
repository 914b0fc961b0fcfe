/*
 * Looks a small number up in a fixed table of Roman numerals, so 4 reads index 3 and gives "IV".
 */
#include "core/OrbExtensionMethods.h"

#include <array>

namespace Orb {

std::string ExtensionMethods::ToRomanNumber(int Num) {
    static const std::array<const char*, 10> Numbers = {"I",  "II",  "III",  "IV", "V",
                                                        "VI", "VII", "VIII", "IX", "X"};
    if (Num < 1 || Num > static_cast<int>(Numbers.size())) {
        return "0";
    }
    return Numbers[static_cast<size_t>(Num - 1)];
}

} // namespace Orb
