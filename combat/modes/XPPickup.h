#pragma once
// An experience orb: collected, it rises, spins and flies into the collector, then waits hidden for
// the respawner to bring it back. It has no per-frame update: the flight is a routine that runs only
// while the orb flies, so hundreds of orbs on the floor cost nothing.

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
    // Local height the collected orb rises to before it shrinks into the collector.
    static constexpr float RiseHeight = 3.f;

    bool Pickup(engine::Ref<CombatPawn> Pawn) override;
    // Ready to be collected again (on respawn).
    void BeginPlay();

protected:
    void OnDisable() override;

private:
    // Each frame while MoveToMe is set, eases AnimateMe towards it.
    engine::Routine FlyToCollector();
    void SetWander(bool bOn);
    engine::RoutineId FlightRoutine = 0;
};

} // namespace Orb
