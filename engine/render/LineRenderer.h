#pragma once
// A polyline (aim lines, tracks): points in world space, or in the object's space when
// useWorldSpace is off; width tapers from start to end and colour runs from startColor to endColor
// along the line's length.

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class LineRenderer final : public Renderer {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetPositions(std::vector<Vec3> p) { points = std::move(p); }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }
};

} // namespace engine
