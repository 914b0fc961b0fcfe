#pragma once
// A pickup that applies an effect to whoever collects it ("Experience" for orbs, "Heal" for heals).

#include "combat/modes/PickupItem.h"

#include <string>

namespace Orb {

class EffectPickup : public PickupItem {
public:
    std::string EffectToAdd;
    // Pool tag of the collect flash.
    static constexpr const char* CollectVFX = "VFX_XPPickup";

    bool Pickup(engine::Ref<CombatPawn> Pawn) override;
};

} // namespace Orb
