#pragma once
// Anything that hurts (or heals) on contact: projectiles, explosions, traps.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider2D;
}

namespace Orb {

class Damage : public engine::Component {
public:
    engine::Event<engine::Ref<Damage>> EventOnBeginPlay;
    engine::Ref<engine::Collider2D> MyCollider;
    // Signed HP change on contact; negative hurts.
    int Amount = 0;
    bool bDestroyAfterImpact = false;
    // Seconds the collider stays on after enabling; 0 or less: for ever.
    float Lifetime = 0;
    int InstigatorID = -1;
    // False: spares a victim whose team ID equals InstigatorID.
    bool bFriendlyFire = false;
    bool bApplyImpulse = false;
    float LifetimeLeft = 0;

    void BeginPlay(int InstigatorIDToSet, bool bFriendlyFireToSet);

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Orb
