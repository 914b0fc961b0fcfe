#pragma once
// Small helpers of the game.

#include <string>

namespace Orb {

struct ExtensionMethods {
    // "I" ... "X" for 1 to 10, "0" for any other number. Level labels pass the level + 1.
    static std::string ToRomanNumber(int Num);
};

} // namespace Orb
