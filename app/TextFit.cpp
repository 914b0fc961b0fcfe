#include "app/TextFit.h"

#include <vector>

namespace app {

std::string Ellipsized(const std::string& text, float width,
                       const std::function<float(const std::string&)>& measure) {
    if (measure(text) <= width) {
        return text;
    }
    static const std::string kEllipsis = "\u2026";
    // Where each character starts: a cut there never splits one.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            starts.push_back(i);
        }
    }
    const auto withEllipsis = [&](size_t characters) {
        std::string cut = text.substr(0, characters < starts.size() ? starts[characters] : text.size());
        while (!cut.empty() && cut.back() == ' ') {
            cut.pop_back();
        }
        return cut + kEllipsis;
    };
    // The most characters that still fit, by halving: a longer start never measures less.
    size_t lo = 0, hi = starts.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (measure(withEllipsis(mid)) <= width) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return withEllipsis(lo);
}

} // namespace app
