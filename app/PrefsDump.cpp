#include "app/PrefsDump.h"

#include "core/Persistence.h"
#include "core/SavedKeys.h"
#include "engine/core/JsonLimits.h"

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
    return engine::ShortestFloat(f);
}
// What the table says of a stored entry, and a scrambled record's own JSON when it decodes.
nlohmann::ordered_json Explained(const engine::PrefsStore& prefs, const std::string& key,
                                 nlohmann::ordered_json value) {
    nlohmann::ordered_json out = {{"value", std::move(value)}};
    const Lumo::FSavedKey* entry = Lumo::FindSavedKey(key);
    if (!entry) {
        out["holds"] = "unknown: no part of the game writes this key";
        return out;
    }
    out["holds"] = entry->Content;
    out["owner"] = entry->Owner;
    if (key.ends_with(Lumo::SavedKeys::RecordSuffix)) {
        const std::optional<std::string> text = Lumo::Persistence::DecodeStored(prefs, key);
        try {
            out["record"] =
                text ? engine::ParseJsonLimited(*text) : nlohmann::ordered_json("does not decode");
        } catch (const nlohmann::ordered_json::exception&) {
            out["record"] = "not valid JSON";
        }
    }
    return out;
}
} // namespace

std::string PrefsToJson(const engine::PrefsStore& prefs, bool decoded) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& entry : prefs.Entries()) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                nlohmann::ordered_json value;
                if constexpr (std::is_same_v<V, float>) {
                    value = FloatValue(v);
                } else {
                    value = v;
                }
                out[entry.key] = decoded ? Explained(prefs, entry.key, std::move(value)) : std::move(value);
            },
            entry.value);
    }
    // Bytes that are not UTF-8 become U+FFFD rather than failing the whole dump.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace app
