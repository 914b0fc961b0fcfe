/*
 * Passes a number of extra skills to the pawn's controller on activation; a pawn without a
 * controller gets none.
 */
#include "combat/actors/EffectAddSkill.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"

namespace Orb {

bool EffectAddSkill::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->Controller) {
        Pawn->Controller->AddNewSkill(SkillsToAdd);
    }
    return true;
}

void EffectAddSkill::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.FVals.empty()) {
        // The cast truncates, so 1.9 gives 1; without values the count stays 0.
        SkillsToAdd = static_cast<int>(Data.FVals[0]);
    }
}

} // namespace Orb
