/*
 * Supplies the base pickup's defaults: a start routine that waits one frame, and a Pickup that
 * ignores the pawn and returns true.
 */
#include "combat/modes/PickupItem.h"

#include "engine/object/GameObject.h"

namespace Orb {

engine::Routine PickupItem::BeginPlayCoroutine() {
    co_await engine::NextFrame();
}

bool PickupItem::Pickup(engine::Ref<CombatPawn> /*Pawn*/) {
    if (EventOnPickup.HasSubscribers()) {
        EventOnPickup.Invoke(engine::MakeRef(this));
    } else {
        gameObject().SetActive(false);
    }
    return true;
}

} // namespace Orb
