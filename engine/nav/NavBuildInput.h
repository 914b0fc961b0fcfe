#pragma once
// What a navigation mesh is built from: the arena's walkable rectangle and the obstacles standing on
// it, in world units on the arena plane (x, y). Plain data, so whoever knows the arena (its layout, its
// "Obstacle" colliders) can gather it.

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

struct NavObstacle {
    enum class Shape { Polygon, Circle };
    Shape shape = Shape::Polygon;
    std::vector<Vec2> points; // polygon corners in either winding
    Vec2 center;              // circle
    float radius = 0;         // circle

    static NavObstacle Polygon(std::vector<Vec2> corners) {
        return {.shape = Shape::Polygon, .points = std::move(corners)};
    }
    // An axis-aligned box from its centre and size.
    static NavObstacle Box(Vec2 center, Vec2 size);
    static NavObstacle Circle(Vec2 center, float radius) {
        return {.shape = Shape::Circle, .center = center, .radius = radius};
    }
    bool operator==(const NavObstacle&) const = default;
};

struct NavBuildInput {
    // The walkable rectangle: x, y are its minimum corner (world units, y up), width and height its size.
    Rect bounds;
    std::vector<NavObstacle> obstacles;
    // The mesh keeps this far from obstacles and the arena's edge, so agents of this radius fit.
    float agentRadius = 0.5f;
    // Size of a voxel on the plane: smaller follows obstacles more closely and builds slower.
    float cellSize = 0.2f;
    // Walkable pockets smaller than this area (world units squared) are dropped.
    float minRegionArea = 1.0f;
    // Mesh edges along open ground are split at this length, which keeps paths smooth.
    float maxEdgeLength = 12.0f;

    // A hash of every field, stable across runs and standard libraries.
    uint64_t Hash() const;
    bool operator==(const NavBuildInput&) const = default;
};

} // namespace engine
