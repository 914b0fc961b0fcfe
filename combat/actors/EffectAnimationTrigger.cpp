/*
 * Fires a named animation trigger on the pawn at activation, using the name InitVals took from the
 * record.
 */
#include "combat/actors/EffectAnimationTrigger.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectAnimationTrigger::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    // A record without string values leaves the name empty, and no trigger is raised.
    if (CombatPawn* Pawn = Owner.Get(); Pawn && !AnimUID.empty()) {
        Pawn->AnimTrigger(AnimUID);
    }
    return true;
}

void EffectAnimationTrigger::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.SVals.empty()) {
        AnimUID = Data.SVals[0];
    }
}

} // namespace Orb
