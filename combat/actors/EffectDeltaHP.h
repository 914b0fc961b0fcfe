#pragma once
// "DELTA_HP": Heals or hurts on activation and on each tick (a fraction of max HP up to 1, HP above).

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectDeltaHP : public EffectBase {
public:
    int DeltaHP = 0;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    void Tick() override;

private:
    // Armour does not apply; the owner is the instigator.
    void Apply();
};

} // namespace Orb
