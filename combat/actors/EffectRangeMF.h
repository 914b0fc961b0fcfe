#pragma once
// "RANGE_MF": Multiplies every gun's range and the camera's field of view.

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectRangeMF : public EffectBase {
public:
    float RangeMF = 1.f;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    bool OnRemove() override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
