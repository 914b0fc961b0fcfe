#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding). Decoding is strict: anything our encoder would not
// have written (wrong length, foreign characters, misplaced padding, stray low bits) is refused.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Base64 {
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // nullopt when the text is not canonical Base64.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

} // namespace engine
