#include "combat/actors/EffectArmor.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectArmor::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

void EffectArmor::OnEffectUpdate() {}

void EffectArmor::OnPawnDead() {}

bool EffectArmor::OnRemove() {
    return true;
}

void EffectArmor::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
