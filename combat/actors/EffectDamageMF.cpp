#include "combat/actors/EffectDamageMF.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatPawn.h"
#include "engine/core/Log.h"

namespace Orb {

bool EffectDamageMF::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->FirePower) {
        Pawn->FirePower->DMGMF *= DamageMFAmount;
    }
    return true;
}

bool EffectDamageMF::OnRemove() {
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->FirePower) {
        Pawn->FirePower->DMGMF *= 1.f / DamageMFAmount;
    }
    return true;
}

void EffectDamageMF::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.FVals.empty()) {
        DamageMFAmount = Data.FVals[0];
    }
    if (DamageMFAmount == 0) {
        // A zero factor could never be divided out again: the damage is left as it is.
        engine::Log::Error("Damage MF is 0! Not allowed yet)");
        DamageMFAmount = 1.f;
    }
}

} // namespace Orb
