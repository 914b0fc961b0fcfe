#include "combat/actors/EffectAddSkill.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectAddSkill::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

void EffectAddSkill::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
