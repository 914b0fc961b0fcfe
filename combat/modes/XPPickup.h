#pragma once
// An experience orb: collected, it rises, spins and flies into the collector, then waits hidden for
// the respawner to bring it back.

#include "combat/modes/EffectPickup.h"

namespace engine {
class Transform;
}

namespace Orb {

class AIRandomMove;

class XPPickup : public EffectPickup {
public:
    engine::Ref<AIRandomMove> AIMove;
    engine::Ref<engine::GameObject> AnimateMe;
    float AnimationTime = 0.5f;
    engine::Ref<engine::GameObject> MoveToMe;
    float MoveToSpeed = 1;

    bool Pickup(engine::Ref<CombatPawn> Pawn) override;
    // Ready to be collected again (on respawn).
    void BeginPlay();
};

} // namespace Orb
