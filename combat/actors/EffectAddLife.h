#pragma once
// "ADD_LIFE": Extra lives for the game mode to spend.

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectAddLife : public EffectBase {
public:
    int AddLives = 1;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
