#pragma once
// "INSTANT_RELOADING": Makes every gun ready on the next frame.

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectInstantReloading : public EffectBase {
public:
    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
};

} // namespace Orb
