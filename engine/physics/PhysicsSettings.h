#pragma once
// Tunables of the fixed physics step. The step itself is the engine's (1/60 s, capped per frame).

namespace engine::physics_settings {

// Box2D's recommended solver iterations; more buys stiffer stacks, which a top-down arena never builds.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below this a scaled shape is clamped (Box2D's linear slop): an object scaled to zero stays valid.
constexpr float kMinExtent = 0.005f;
// Pieces with less area than this are dropped; Box2D cannot compute their mass.
constexpr float kMinPieceArea = 1e-6f;

} // namespace engine::physics_settings
