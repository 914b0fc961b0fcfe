/*
 * Turns a fighter's contact with a laid trigger into a pooled object spawned at the trigger's
 * place. OnTriggerEnter2D filters the contact and hands the victim to the virtual OnObjectSpawned,
 * where derived classes add their own behaviour. InstigatorID must be set before the layer can
 * touch the trigger, or the layer is treated like any other fighter.
 */
#include "combat/modes/SpawnObjectOnTrigger.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "services/TheObjectPool.h"

namespace Orb {

void SpawnObjectOnTrigger::SetInstigator(int InstigatorToSet) {
    InstigatorID = InstigatorToSet;
}

void SpawnObjectOnTrigger::SetDamage(float DamageToSet) {
    Damage = engine::math::RoundToEven(DamageToSet);
}

// The base version only places the object: passing on Damage or InstigatorID, and deactivating the
// trigger so that it fires once, are left to overrides. An empty SpawnMe spawns nothing.
engine::GameObject* SpawnObjectOnTrigger::OnObjectSpawned(Health* /*Victim*/) {
    if (SpawnMe.empty()) {
        return nullptr;
    }
    const engine::Vec3 Rotation{0, 0, transform().WorldRotationZ()};
    return Lumo::TheObjectPool::Get(SpawnMe, transform().Position(), Rotation, true);
}

void SpawnObjectOnTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    // Two fighters stepping on it in one physics step both arrive here: it goes off once.
    if (!gameObject().ActiveInHierarchy()) {
        return;
    }
    const engine::GameObject& Entered = other.gameObject();
    if (Entered.layer != engine::Physics2D::Of(engine()).layers().NameToLayer(CollisionLayer)) {
        return;
    }
    Health* Victim = Entered.GetComponent<Health>();
    // A Health without an owner is ignored. An owner must already have its FCPlayer, since the UID
    // is read through it.
    if (!Victim || !Victim->Owner || Victim->Owner->FCPlayer->UID == InstigatorID) {
        return;
    }
    OnObjectSpawned(Victim);
}

} // namespace Orb
