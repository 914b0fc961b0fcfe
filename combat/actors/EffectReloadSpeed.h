#pragma once
// "RELOAD_MF": Reloads faster (factors above 1) or slower.

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectReloadSpeed : public EffectBase {
public:
    float ReloadingMF = 1.f;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    bool OnRemove() override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
