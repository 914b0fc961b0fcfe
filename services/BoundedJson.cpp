/*
 * Parses JSON with a callback that checks the depth at each opening bracket, and turns both
 * malformed text and excessive nesting into an empty result.
 */
#include "services/BoundedJson.h"

namespace Lumo {

namespace {
struct TooDeep {};
} // namespace

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, int maxDepth) {
    auto limit = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // Depth is 0 at the outermost bracket: with maxDepth 2, "[[1]]" passes and "[[[1]]]" stops
        // at its third bracket.
        if (opens && depth >= maxDepth) {
            throw TooDeep{}; // stops the parser before it goes any deeper
        }
        return true;
    };
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), limit, false);
        if (value.is_discarded()) {
            return std::nullopt;
        }
        return value;
    } catch (const TooDeep&) {
        return std::nullopt;
    }
}

} // namespace Lumo
