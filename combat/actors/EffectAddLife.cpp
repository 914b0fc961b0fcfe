/*
 * Adds lives to the pawn's Revives on activation, with the count read beforehand by InitVals.
 */
#include "combat/actors/EffectAddLife.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectAddLife::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    if (CombatPawn* Pawn = Owner.Get()) {
        Pawn->Revives += AddLives;
    }
    return true;
}

void EffectAddLife::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.FVals.empty()) {
        // The cast drops the fraction, so 2.9 gives 2; without values the default of 1 stays.
        AddLives = static_cast<int>(Data.FVals[0]);
    }
}

} // namespace Orb
