#pragma once
// JSON from outside the game (a server's answer, an SDK's data) is read with a nesting limit, so a
// hostile or broken peer cannot make the parser build an arbitrarily deep tree.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace Lumo {

inline constexpr int kMaxJsonDepth = 32;

// The parsed value, or none when the text is not JSON or nests deeper than maxDepth.
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, int maxDepth = kMaxJsonDepth);

} // namespace Lumo
