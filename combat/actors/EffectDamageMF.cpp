#include "combat/actors/EffectDamageMF.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectDamageMF::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

bool EffectDamageMF::OnRemove() {
    return true;
}

void EffectDamageMF::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
