#pragma once
// A small arena for navigation tests: 20 x 20 around the origin with a wall across the middle
// (x in [-1, 1], y in [-6, 6]), so the way from the left half to the right half goes round it.

#include "engine/nav/NavBuildInput.h"

#include <gtest/gtest.h>

namespace Orb::test {

constexpr float kWallHalfWidth = 1.f;
constexpr float kWallHalfLength = 6.f;
constexpr float kAgentRadius = 0.5f;

inline engine::NavBuildInput WallArena() {
    engine::NavBuildInput in;
    in.bounds = {-10, -10, 20, 20};
    in.obstacles.push_back(engine::NavObstacle::Box({0, 0}, {2 * kWallHalfWidth, 2 * kWallHalfLength}));
    in.agentRadius = kAgentRadius;
    in.cellSize = 0.1f;
    return in;
}

inline bool InsideWall(engine::Vec2 p) {
    return std::fabs(p.x) < kWallHalfWidth && std::fabs(p.y) < kWallHalfLength;
}

// True when some point of the segment lies inside the wall (sampled finer than any test tolerance).
inline bool CrossesWall(engine::Vec2 a, engine::Vec2 b) {
    float length = engine::Vec2::Distance(a, b);
    int steps = std::max(1, static_cast<int>(length / 0.02f));
    for (int i = 0; i <= steps; ++i) {
        if (InsideWall(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)))) {
            return true;
        }
    }
    return false;
}

} // namespace Orb::test
