/*
 * Turns an analytics value into text by visiting whichever of the four types the variant holds.
 */
#include "engine/platform/IAnalyticsService.h"

#include <charconv>

namespace engine {

std::string AnalyticsValueText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            // The shortest form of a double fits easily in 64 characters. Whole numbers lose their
            // fraction: 12.0 gives "12", the same text as the integer.
            char buf[64];
            auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v); // shortest form, locale-free
            return ec == std::errc{} ? std::string(buf, end) : std::string("0");
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(Visitor{}, value);
}

} // namespace engine
