/*
 * Gives experience to the pawn's controller on activation, along with the pawn's position; without
 * a controller nothing is given.
 */
#include "combat/actors/EffectAddXP.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "engine/core/Math.h"
#include "engine/object/Transform.h"

namespace Orb {

bool EffectAddXP::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->Controller) {
        Pawn->Controller->AddXP(XPToAdd, Pawn->transform().Position());
    }
    return true;
}

void EffectAddXP::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.FVals.empty()) {
        // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4.
        XPToAdd = engine::math::RoundToEven(Data.FVals[0]);
    }
}

} // namespace Orb
