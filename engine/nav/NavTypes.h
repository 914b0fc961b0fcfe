#pragma once
// Results of navigation queries.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// Areas are numbered 0-15; masks have one bit per area. The builder makes one area, "Walkable" (0).
namespace NavAreas {
constexpr int Walkable = 0;
constexpr int WalkableMask = 1 << Walkable;
constexpr int AllAreas = -1;
} // namespace NavAreas

struct NavMeshHit {
    Vec3 position; // on the mesh; z is the query's own (depth plays no part in navigation)
    Vec3 normal;   // Raycast: the wall's normal on the plane; SamplePosition: out of the plane
    float distance = 0;
    int mask = 0; // area mask of the polygon found
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    // From the start to the end (or, for a partial path, the reachable point nearest the end).
    std::vector<Vec3> corners;
    float Length() const;
};

} // namespace engine
