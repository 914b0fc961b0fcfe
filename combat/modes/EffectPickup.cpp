#include "combat/modes/EffectPickup.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "engine/object/GameObject.h"
#include "services/TheObjectPool.h"

namespace Orb {

bool EffectPickup::Pickup(engine::Ref<CombatPawn> Pawn) {
    // Two pawns reaching it in one physics step both hear the enter: the first one takes it.
    if (!gameObject().ActiveInHierarchy()) {
        return false;
    }
    PickupItem::Pickup(Pawn);
    if (!EffectToAdd.empty() && Pawn && Pawn->Controller) {
        // "Experience" adds its amount to the collector; an unknown UID is dropped by the controller.
        Pawn->Controller->ApplyEffect(EffectToAdd);
    }
    Lumo::TheObjectPool::Get(CollectVFX, transform().Position(), {}, true);
    return true;
}

} // namespace Orb
