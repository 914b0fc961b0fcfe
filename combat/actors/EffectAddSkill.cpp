/*
 * Hands the pawn's controller a number of skills to add on activation; the number stays 0 unless
 * InitVals reads one from the record.
 */
#include "combat/actors/EffectAddSkill.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "engine/core/Math.h"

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
        // Truncation drops the fraction, so 2.9 gives 2.
        SkillsToAdd = engine::math::TruncToInt(Data.FVals[0]);
    }
}

} // namespace Orb
