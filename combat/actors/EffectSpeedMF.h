#pragma once
// "SPEED_MF": Multiplies the walking speed.

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectSpeedMF : public EffectBase {
public:
    float SpeedMF = 1.f;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    bool OnRemove() override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
