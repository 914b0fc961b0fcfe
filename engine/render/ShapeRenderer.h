#pragma once
// Flat shapes for orbs, rings under fighters and the safe area: a circle, a ring of a thickness or a
// rect, filled or outlined, with an optional outline. Sizes are world units before the transform's
// scale. A material's "_CenterColor" overrides the fill and "_BorderColor" the outline.

#include "engine/render/Renderer.h"

namespace engine {

class ShapeRenderer final : public Renderer {
public:
    enum class Shape { Circle, Ring, Rect };
    Shape shape = Shape::Circle;
    float radius = 0.5f;    // circle and ring: outer radius
    float thickness = 0.1f; // ring width, and the line width of an outlined circle or rect
    Vec2 size{1, 1};        // rect
    bool filled = true;     // false: only the outline (thickness wide)
    Color color = Color::White();
    float outlineWidth = 0; // 0: none
    Color outlineColor = Color::Black();
};

} // namespace engine
