#pragma once
// Cutting a single line of text to a width, for labels that show what players typed (names).

#include <functional>
#include <string>

namespace app {

// The longest start of text, cut between whole UTF-8 characters (trailing spaces dropped), that measures
// at most width with "…" after it; "…" alone when not even one character fits, the text itself when it
// fits whole.
std::string Ellipsized(const std::string& text, float width,
                       const std::function<float(const std::string&)>& measure);

} // namespace app
