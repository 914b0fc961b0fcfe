#include "combat/modes/XPPickup.h"

namespace Orb {

// Placeholder until the pickups land.
bool XPPickup::Pickup(engine::Ref<CombatPawn> Pawn) {
    return EffectPickup::Pickup(Pawn);
}

void XPPickup::BeginPlay() {}

} // namespace Orb
