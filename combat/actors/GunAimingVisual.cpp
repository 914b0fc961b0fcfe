/*
 * Keeps the movement component passed to BeginPlay in MComp for as long as the visual lives; a
 * later BeginPlay call simply replaces the reference with the new one.
 */
#include "combat/actors/GunAimingVisual.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Orb {

void GunAimingVisual::BeginPlay(engine::Ref<CombatFirePower> /*FirePower*/,
                                engine::Ref<CombatMovement2D> Movement) {
    MComp = Movement;
}
void GunAimingVisual::UpdateScale(float /*PawnScale*/) {}
void GunAimingVisual::Update() {}

} // namespace Orb
