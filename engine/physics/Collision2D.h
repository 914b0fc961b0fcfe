#pragma once
// What a solid contact tells each of its two sides when it begins or ends.

#include "engine/core/Math.h"

#include <array>

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal; // points from the other collider toward the receiving one
    float separation = 0;
};

struct Collision2D {
    Collider2D* collider = nullptr;      // the other side
    Collider2D* otherCollider = nullptr; // the receiving side
    Rigidbody2D* rigidbody = nullptr;    // the other side's body, if it has one
    Vec2 relativeVelocity;               // the other side's velocity relative to the receiver's
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0; // 0 on exit: the shapes no longer touch
};

} // namespace engine
