#include "combat/actors/EffectSpeedMF.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectSpeedMF::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

bool EffectSpeedMF::OnRemove() {
    return true;
}

void EffectSpeedMF::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
