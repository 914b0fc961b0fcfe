#pragma once
// An axis-aligned rectangle: position of its top-left corner and its size, in screen pixels (y down)
// unless a caller says otherwise.

#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Position() const { return {x, y}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open on the far edges, so two touching rects never both contain a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const Rect&) const = default;

    // The overlap of two rects (empty, with zero size, when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

} // namespace engine
