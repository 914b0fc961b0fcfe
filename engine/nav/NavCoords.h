#pragma once
// Detour is y-up: the arena plane (x, y) is Detour's (x, z), and the mesh lies at Detour height 0.
// Depth (the world z) plays no part in navigation.

#include "engine/core/Math.h"

#include <cstddef>

namespace engine::nav_detail {

inline void ToDetour(Vec2 p, float out[3]) {
    out[0] = p.x;
    out[1] = 0.f;
    out[2] = p.y;
}
inline Vec2 FromDetour(const float* v) {
    return {v[0], v[2]};
}
inline float PlaneDistance(const float* a, const float* b) {
    float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The i-th point of a packed Detour array of (x, y, z) triples.
inline const float* PointAt(const float* points, int i) {
    return points + static_cast<std::ptrdiff_t>(i) * 3;
}
// From start through count packed points, on the plane.
inline float PolylineLength(const float* start, const float* points, int count) {
    float total = count > 0 ? PlaneDistance(start, points) : 0.f;
    for (int i = 1; i < count; ++i) {
        total += PlaneDistance(PointAt(points, i - 1), PointAt(points, i));
    }
    return total;
}

} // namespace engine::nav_detail
