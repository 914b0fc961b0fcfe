#include "combat/actors/EffectDeltaHP.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectDeltaHP::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

void EffectDeltaHP::Tick() {}

} // namespace Orb
