#include "app/PrefsDump.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

namespace {
// The float's shortest text read back as a double, so 0.1f prints as 0.1 and not 0.10000000149.
nlohmann::ordered_json FloatValue(float f) {
    if (!std::isfinite(f)) {
        return nullptr;
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), f);
    if (ec != std::errc{}) {
        return static_cast<double>(f);
    }
    return std::stod(std::string(buf, end));
}
} // namespace

std::string PrefsToJson(const engine::PrefsStore& prefs) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& entry : prefs.Entries()) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) {
                    out[entry.key] = FloatValue(v);
                } else {
                    out[entry.key] = v;
                }
            },
            entry.value);
    }
    // Bytes that are not UTF-8 become U+FFFD rather than failing the whole dump.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace app
