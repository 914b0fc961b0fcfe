#include "combat/actors/EffectAddXP.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectAddXP::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

void EffectAddXP::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
