/*
 * Divides the reload coefficient of the pawn's fire power by a factor and multiplies it back on
 * removal: with ReloadingMF 2 a coefficient of 1 falls to 0.5, then returns to 1.
 */
#include "combat/actors/EffectReloadSpeed.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatPawn.h"
#include "engine/core/Log.h"

namespace Orb {

bool EffectReloadSpeed::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->FirePower) {
        Pawn->FirePower->ReloadSpeedCoef /= ReloadingMF;
    }
    return true;
}

bool EffectReloadSpeed::OnRemove() {
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->FirePower) {
        Pawn->FirePower->ReloadSpeedCoef *= ReloadingMF;
    }
    return true;
}

void EffectReloadSpeed::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.FVals.empty()) {
        ReloadingMF = Data.FVals[0];
    }
    // Activate divides by this, so zero must not get through; 1 leaves the coefficient unchanged.
    if (ReloadingMF <= 0) {
        engine::Log::Error("RELOAD_MF factor must be positive: " + Data.UID + " changes nothing");
        ReloadingMF = 1.f;
    }
}

} // namespace Orb
