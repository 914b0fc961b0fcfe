#pragma once
// Direction helpers the bot states share.

#include "engine/core/Math.h"

namespace engine {
class Random;
}

namespace Orb {

// V turned counter-clockwise by Degrees.
engine::Vec2 RotateDegrees(engine::Vec2 V, float Degrees);
// V turned by a whole number of degrees drawn from [MinDegrees, MaxDegrees) and made unit length
// (zero when it is too short to have a direction).
engine::Vec2 TurnAndNormalise(engine::Vec2 V, engine::Random& Rng, int MinDegrees, int MaxDegrees);

} // namespace Orb
