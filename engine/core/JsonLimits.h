#pragma once
// Limits on the JSON the game reads from outside (content, saves, server answers) and the spelling of
// the numbers it writes.
//
//   auto J = engine::ParseJsonLimited(Text);   // throws parse_error for text nested deeper than the limit
//   J["Delay"] = engine::ShortestFloat(0.1f);  // written as 0.1, not 0.10000000149011612

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// No record of the game nests this deep; deeper text is refused before it is parsed, so nothing that
// walks a parsed value can run out of stack.
inline constexpr int kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in Text (strings are skipped, escapes honoured).
int JsonNestingDepth(std::string_view Text);

// Parses Text; throws nlohmann's parse_error (id 101) for text nested deeper than kMaxJsonDepth and
// for any syntax error.
nlohmann::ordered_json ParseJsonLimited(std::string_view Text);

// The double whose shortest decimal form is the shortest form that reads back as V, so a float is
// written as it was authored. Not finite values pass through unchanged.
double ShortestFloat(float V);
// The shortest text that reads back as the same float ("1.5", "0", "0.1"), locale-free.
std::string ShortestText(float V);

} // namespace engine
