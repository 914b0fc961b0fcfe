/*
 * Looks colours up by name without adding missing ones; GetColor substitutes the fallback, while
 * FindColor lets callers tell a missing property from a stored colour.
 */
#include "engine/render/Material.h"

namespace engine {

Color Material::GetColor(const std::string& property, Color fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

std::optional<Color> Material::FindColor(const std::string& property) const {
    auto it = colors_.find(property);
    if (it == colors_.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace engine
