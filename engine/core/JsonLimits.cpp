/*
 * Guards JSON reading by measuring nesting in a flat scan before the recursive work of parsing,
 * and turns floats into their shortest decimal form. The depth check runs first, so refused text
 * never reaches the parser.
 */
#include "engine/core/JsonLimits.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace engine {

int JsonNestingDepth(std::string_view Text) {
    int Depth = 0;
    int Deepest = 0;
    bool bInString = false;
    bool bEscaped = false;
    // Brackets inside strings do not count: {"a":["]"]} gives 2. A closer without an opener is
    // ignored, so "]][" gives 1 rather than going negative.
    for (const char C : Text) {
        if (bInString) {
            if (bEscaped) {
                bEscaped = false;
            } else if (C == '\\') {
                bEscaped = true;
            } else if (C == '"') {
                bInString = false;
            }
            continue;
        }
        if (C == '"') {
            bInString = true;
        } else if (C == '[' || C == '{') {
            ++Depth;
            Deepest = Depth > Deepest ? Depth : Deepest;
        } else if ((C == ']' || C == '}') && Depth > 0) {
            --Depth;
        }
    }
    return Deepest;
}

nlohmann::ordered_json ParseJsonLimited(std::string_view Text) {
    const int Depth = JsonNestingDepth(Text);
    if (Depth > kMaxJsonDepth) {
        throw nlohmann::ordered_json::parse_error::create(
            101, 0,
            "nested " + std::to_string(Depth) + " levels deep, more than " + std::to_string(kMaxJsonDepth),
            nullptr);
    }
    return nlohmann::ordered_json::parse(Text);
}

double ShortestFloat(float V) {
    if (!std::isfinite(V)) {
        return static_cast<double>(V);
    }
    char Buffer[64];
    const auto Written = std::to_chars(Buffer, Buffer + sizeof(Buffer), V);
    double D = static_cast<double>(V);
    if (Written.ec == std::errc()) {
        // Reading the digits back as a double, not a float, is what drops the float's rounding
        // tail; the plain cast stays as the fallback.
        std::from_chars(Buffer, Written.ptr, D);
    }
    return D;
}

// Infinities and NaN come out as words such as "inf", which are not JSON numbers.
std::string ShortestText(float V) {
    char Buffer[64];
    const auto Written = std::to_chars(Buffer, Buffer + sizeof(Buffer), V);
    return std::string(Buffer, Written.ptr);
}

} // namespace engine
