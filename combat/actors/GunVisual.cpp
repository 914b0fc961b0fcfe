/*
 * Holds the gun given to BeginPlay and drops the fire connection in EndPlay, which destruction
 * runs too.
 */
#include "combat/actors/GunVisual.h"

#include "combat/actors/CombatGun.h"
#include "engine/object/GameObject.h"

namespace Orb {

void GunVisual::BeginPlay(engine::Ref<CombatGun> Gun) {
    CGun = Gun;
}
void GunVisual::EndPlay() {
    FireConnection.Disconnect();
}
void GunVisual::OnDestroy() {
    EndPlay();
}
void GunVisual::OnFire(int /*Index*/) {}

} // namespace Orb
