/*
 * Walks the gun list of the pawn's fire power once and overwrites each cooldown; the old values
 * are not kept, so the class has nothing to undo on removal.
 */
#include "combat/actors/EffectInstantReloading.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectInstantReloading::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->FirePower) {
        for (const engine::Ref<CombatGun>& Gun : Pawn->FirePower->Guns) {
            if (Gun) {
                // Ready after the next reload step.
                Gun->CurrentFireCooldown = -1;
            }
        }
    }
    return true;
}

} // namespace Orb
