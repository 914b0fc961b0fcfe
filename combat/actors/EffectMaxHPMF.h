#pragma once
// "MAXHP_MF": Changes the maximum HP by an amount or a factor, keeping the health percentage.

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectMaxHPMF : public EffectBase {
public:
    bool bAbsVal = false;
    float HPDeltaAmount = 0;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    bool OnAdd(engine::Ref<CombatPawn> OwnerPawn) override;
    bool OnRemove() override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
