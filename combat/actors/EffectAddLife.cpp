#include "combat/actors/EffectAddLife.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectAddLife::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

void EffectAddLife::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
