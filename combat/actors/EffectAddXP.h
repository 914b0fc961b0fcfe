#pragma once
// "ADD_XP": Experience for the pawn's controller.

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectAddXP : public EffectBase {
public:
    int XPToAdd = 1;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
