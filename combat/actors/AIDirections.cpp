/*
 * Turns 2D vectors by an angle and, building on that, gives bots randomly turned unit directions.
 */
#include "combat/actors/AIDirections.h"

#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace Orb {

// Turning (1, 0) by 90 gives (0, 1).
engine::Vec2 RotateDegrees(engine::Vec2 V, float Degrees) {
    const float R = Degrees * std::numbers::pi_v<float> / 180.f;
    const float C = std::cos(R);
    const float S = std::sin(R);
    return {V.x * C - V.y * S, V.x * S + V.y * C};
}

engine::Vec2 TurnAndNormalise(engine::Vec2 V, engine::Random& Rng, int MinDegrees, int MaxDegrees) {
    const engine::Vec2 Turned = RotateDegrees(V, static_cast<float>(Rng.Range(MinDegrees, MaxDegrees)));
    const float Length = Turned.Length();
    // The length check avoids dividing by almost zero.
    return Length > 1e-5f ? Turned / Length : engine::Vec2{};
}

} // namespace Orb
