#include "combat/actors/EffectAnimationTrigger.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectAnimationTrigger::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

void EffectAnimationTrigger::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
