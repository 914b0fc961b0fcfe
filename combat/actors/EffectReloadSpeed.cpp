#include "combat/actors/EffectReloadSpeed.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectReloadSpeed::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

bool EffectReloadSpeed::OnRemove() {
    return true;
}

void EffectReloadSpeed::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
