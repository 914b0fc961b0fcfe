#include "combat/actors/Damage.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "services/PoolExtensionMethods.h"

namespace Orb {

void Damage::Awake() {
    if (!MyCollider) {
        MyCollider = engine::MakeRef(gameObject().GetComponent<engine::Collider2D>());
    }
    if (ImpactMask == 0) {
        ImpactMask = engine::Physics2D::Of(engine()).layers().GetMask({"Obstacle", "Health"});
    }
}

void Damage::BeginPlay(int InstigatorIDToSet, bool bFriendlyFireToSet) {
    InstigatorID = InstigatorIDToSet;
    bFriendlyFire = bFriendlyFireToSet;
    EventOnBeginPlay.Invoke(SelfRef<Damage>());
}

void Damage::OnEnable() {
    bImpactPending = false;
    if (MyCollider) {
        MyCollider->SetEnabled(true);
    }
    LifetimeLeft = Lifetime;
}

void Damage::Update() {
    if (bImpactPending) {
        bImpactPending = false;
        Lumo::PoolExtensionMethods::PoolDestroy(&gameObject());
        return;
    }
    if (LifetimeLeft > 0) {
        LifetimeLeft -= engine().time().deltaTime;
        if (LifetimeLeft <= 0 && MyCollider) {
            MyCollider->SetEnabled(false); // harmless until the pool takes it back
        }
    }
}

void Damage::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!bDestroyAfterImpact) {
        return;
    }
    const int Layer = other.gameObject().layer;
    if (Layer >= 0 && Layer < 32 && (ImpactMask & (1u << static_cast<unsigned>(Layer))) != 0) {
        bImpactPending = true;
    }
}

} // namespace Orb
