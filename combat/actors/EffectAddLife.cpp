/*
 * Raises a pawn's revive count on activation, by 1 unless InitVals has read another amount.
 */
#include "combat/actors/EffectAddLife.h"

#include "combat/actors/CombatPawn.h"
#include "engine/core/Math.h"

namespace Orb {

bool EffectAddLife::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    if (CombatPawn* Pawn = Owner.Get()) {
        // Saturates, so stacked lives cannot overflow the int.
        Pawn->Revives = engine::math::AddSaturated(Pawn->Revives, AddLives);
    }
    return true;
}

void EffectAddLife::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.FVals.empty()) {
        AddLives = engine::math::TruncToInt(Data.FVals[0]);
    }
}

} // namespace Orb
