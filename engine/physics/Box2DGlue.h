#pragma once
// Conversions between the engine's physics and Box2D, shared by the physics' source files.

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <cmath>
#include <numbers>

namespace engine::box2d_glue {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
// Longest cast: Box2D's tree needs a finite segment; arenas are a few dozen units across.
constexpr float kMaxCastDistance = 1e5f;

inline b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 V2(b2Vec2 v) {
    return {v.x, v.y};
}
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline Vec2 Rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        break;
    }
    return b2_staticBody;
}
inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace engine::box2d_glue
