#pragma once
// The Base64url text of a JSON Web Token's segments (the url alphabet, no padding), for tests that
// make tokens.

#include "engine/core/Base64.h"

#include <string>

namespace Orb::test {

inline std::string Base64Url(const std::string& text) {
    std::string s = engine::Base64::Encode(text);
    for (char& c : s) {
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    }
    while (!s.empty() && s.back() == '=') {
        s.pop_back();
    }
    return s;
}

} // namespace Orb::test
