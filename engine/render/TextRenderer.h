#pragma once
// A label in the world (names over fighters, floating damage numbers): drawn at the transform's
// position, fontSize in world units before the transform's scale, centred on its point. A dark
// shadow keeps it readable over any floor.

#include "engine/render/Renderer.h"

#include <string>

namespace engine {

class TextRenderer final : public Renderer {
public:
    std::string text;
    float fontSize = 0.5f; // world units
    Color color = Color::White();
    bool bold = true;
    Color shadowColor{0, 0, 0, 0.75f}; // alpha 0: none
};

} // namespace engine
