#include "combat/actors/EffectInvisibility.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectInvisibility::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

void EffectInvisibility::OnPawnDead() {}

bool EffectInvisibility::OnRemove() {
    return true;
}

} // namespace Orb
