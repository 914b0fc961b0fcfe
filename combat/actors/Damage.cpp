/*
 * Records who caused the damage and whether friendly fire applies, then announces the start.
 */
#include "combat/actors/Damage.h"

#include "engine/physics/Collider2D.h"

namespace Orb {

void Damage::BeginPlay(int InstigatorIDToSet, bool bFriendlyFireToSet) {
    InstigatorID = InstigatorIDToSet;
    bFriendlyFire = bFriendlyFireToSet;
    // Raised last, so listeners read the new values.
    EventOnBeginPlay.Invoke(SelfRef<Damage>());
}
void Damage::OnEnable() {}
void Damage::Update() {}
void Damage::OnTriggerEnter2D(engine::Collider2D& /*other*/) {}

} // namespace Orb
