/*
 * Turns the general trigger into a mine. The base class decides who sets it off and spawns the
 * blast; the override here then arms that blast and returns the mine to its pool.
 */
#include "combat/modes/SpawnMine.h"

#include "combat/actors/Damage.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "services/PoolExtensionMethods.h"

namespace Orb {

void SpawnMine::SetInstigator(int InstigatorToSet) {
    SpawnObjectOnTrigger::SetInstigator(InstigatorToSet);
    if (engine::SpriteRenderer* Circle = CircleUnderTheMine.Get()) {
        Circle->color = InstigatorToSet == 0 ? FriendColor : EnemyColor;
    }
}

engine::GameObject* SpawnMine::OnObjectSpawned(Health* Victim) {
    engine::GameObject* Spawned = SpawnObjectOnTrigger::OnObjectSpawned(Victim);
    if (!Spawned || !Victim) {
        return Spawned;
    }
    // The Orb:: prefix is needed because the inherited int Damage hides the type. Amount is
    // signed, so a Damage of 100 becomes -100.
    if (auto* Dmg = Spawned->GetComponent<Orb::Damage>()) {
        Dmg->Amount = -Damage;
        // No friendly fire: the blast spares the one who laid the mine.
        Dmg->BeginPlay(InstigatorID, false);
    }
    // Cleared only after the blast has taken the ID; a reused mine needs SetInstigator again.
    InstigatorID = -1;
    Lumo::PoolExtensionMethods::PoolDestroy(&gameObject());
    return Spawned;
}

} // namespace Orb
