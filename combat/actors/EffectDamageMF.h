#pragma once
// "DMG_MF": Multiplies the fire power's damage while it lasts (for ever without a duration).

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectDamageMF : public EffectBase {
public:
    float DamageMFAmount = 1.f;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    bool OnRemove() override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
