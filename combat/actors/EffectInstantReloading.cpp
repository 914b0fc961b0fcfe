#include "combat/actors/EffectInstantReloading.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectInstantReloading::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

} // namespace Orb
