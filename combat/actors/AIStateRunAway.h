#pragma once
// Flees: heads the keep distance away from the enemy (or toward the safe area), give or take 45
// degrees.

#include "combat/actors/AIStateMoveTo.h"

namespace Orb {

class AIStateRunAway : public AIStateMoveTo {
public:
    engine::Vec3 GetMoveToPos() override;
};

} // namespace Orb
