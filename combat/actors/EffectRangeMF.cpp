#include "combat/actors/EffectRangeMF.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectRangeMF::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

bool EffectRangeMF::OnRemove() {
    return true;
}

void EffectRangeMF::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
