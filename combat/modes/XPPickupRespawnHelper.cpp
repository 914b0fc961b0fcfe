#include "combat/modes/XPPickupRespawnHelper.h"

#include "combat/modes/PickupItem.h"
#include "combat/modes/SafeArea.h"
#include "combat/modes/XPPickup.h"

namespace Orb {

// Placeholder until the pickups land: orbs are not brought back yet.
void XPPickupRespawnHelper::BeginPlay(engine::Ref<SafeArea> Area) {
    SArea = Area;
}

void XPPickupRespawnHelper::OnXPPickup(engine::Ref<PickupItem> /*Item*/) {}

} // namespace Orb
