#pragma once
// Circles the enemy: walks to points at the blackboard's keep distance around it, on the half away
// from the bot, and picks the next one on arrival.

#include "combat/actors/AIStateMoveTo.h"

namespace Orb {

class AIStateKeepDistance : public AIStateMoveTo {
public:
    void Tick(float DeltaTime) override;
    engine::Vec3 GetMoveToPos() override;
};

} // namespace Orb
