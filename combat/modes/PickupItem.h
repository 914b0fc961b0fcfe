#pragma once
// Something on the floor a fighter collects by walking over it (experience orbs, heals, mines).
// The kinds of pickup override Pickup.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Orb {

class CombatPawn;

class PickupItem : public engine::Component {
public:
    // The pawn walked over it.
    virtual void Pickup(engine::Ref<CombatPawn> /*Pawn*/) {}
};

} // namespace Orb
