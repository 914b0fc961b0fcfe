#pragma once
// Something on the floor a fighter collects by walking over it (experience orbs, heals). It sits on
// the pickup layer with a circle trigger; the pawn's controller calls Pickup when it touches it.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class CircleCollider2D;
class GameObject;
} // namespace engine

namespace Orb {

class CombatPawn;

class PickupItem : public engine::Component {
public:
    engine::Event<engine::Ref<PickupItem>> EventOnPickup;
    engine::Ref<engine::CircleCollider2D> MyCollider;
    engine::Ref<engine::GameObject> VisualParent;

    // Overridable, in this order.
    virtual engine::Routine BeginPlayCoroutine();
    // The pawn walked over it (none: hide and wait to be placed). Raises EventOnPickup when anyone
    // listens, else deactivates the object.
    virtual bool Pickup(engine::Ref<CombatPawn> Pawn);
};

} // namespace Orb
