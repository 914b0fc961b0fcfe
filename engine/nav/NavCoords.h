#pragma once
// Detour is y-up: the arena plane (x, y) is Detour's (x, z), and the mesh lies at Detour height 0.
// Depth (the world z) plays no part in navigation.

#include "engine/core/Math.h"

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

} // namespace engine::nav_detail
