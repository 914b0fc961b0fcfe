#include "combat/actors/EffectMaxHPMF.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectMaxHPMF::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

bool EffectMaxHPMF::OnAdd(engine::Ref<CombatPawn> OwnerPawn) {
    return EffectBase::OnAdd(OwnerPawn);
}

bool EffectMaxHPMF::OnRemove() {
    return true;
}

void EffectMaxHPMF::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
