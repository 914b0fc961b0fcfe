#include "combat/modes/EffectPickup.h"

namespace Orb {

// Placeholder until the pickups land: collected, but no effect yet.
bool EffectPickup::Pickup(engine::Ref<CombatPawn> Pawn) {
    return PickupItem::Pickup(Pawn);
}

} // namespace Orb
