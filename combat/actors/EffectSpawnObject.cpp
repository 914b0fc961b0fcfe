#include "combat/actors/EffectSpawnObject.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectSpawnObject::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

void EffectSpawnObject::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
}

} // namespace Orb
