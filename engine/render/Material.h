#pragma once
// A material: named colour properties ("_Color", "_AddColor", "_CenterColor"...) shared by every
// renderer that holds it, so one change recolours them all. Renderers read "_Color" as a multiplied
// tint and "_AddColor" as an added flash; shapes read "_CenterColor" and "_BorderColor".

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name;

    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    // The property's colour, or fallback when the material has none of that name.
    Color GetColor(const std::string& property, Color fallback = Color::White()) const;
    std::optional<Color> FindColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return colors_.contains(property); }
    const std::map<std::string, Color>& Colors() const { return colors_; }

    // A copy of its own (what a renderer edits without touching the shared one).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, Color> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
