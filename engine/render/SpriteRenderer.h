#pragma once
// A picture on the arena plane: an SVG or PNG by address, stretched to `size` world units (times the
// transform's scale) or repeated over it, turned with the transform, tinted by `color` and the
// material's "_Color".

#include "engine/render/Renderer.h"

#include <string>

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    std::string sprite; // address; empty draws a plain quad in the colour
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1, 1}; // world units before the transform's scale
    // Above zero: the picture repeats every tileSize world units over `size` (floors, walls), cut at
    // the far edges, instead of stretching once.
    Vec2 tileSize;
};

} // namespace engine
