#pragma once
// One hit of a ray or shape cast.

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr; // none: nothing was hit
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0; // of the cast's length
    Vec2 centroid;      // a cast shape's centre at the hit (the point itself for a ray)

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
