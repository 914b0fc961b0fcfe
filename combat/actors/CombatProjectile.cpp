/*
 * Keeps the instigator's ID given to BeginPlay; the pool hooks and Update do nothing.
 */
#include "combat/actors/CombatProjectile.h"

#include "combat/actors/Damage.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Orb {

void CombatProjectile::PoolBeginPlay() {}
void CombatProjectile::PoolEndPlay() {}
void CombatProjectile::BeginPlay(int /*dmg*/, float /*GunRange*/, engine::Vec2 /*Direction*/,
                                 engine::Collider2D* /*OwnerHPCollider*/, int InstigatorIDToSet,
                                 engine::GameObject* /*MuzzleParent*/) {
    // Nothing here resets the ID on return to the pool, so it lasts until the next BeginPlay.
    InstigatorID = InstigatorIDToSet;
}
void CombatProjectile::Update() {}

} // namespace Orb
