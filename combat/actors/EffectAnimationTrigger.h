#pragma once
// "ANIM_TRIGGER": Raises the pawn's animation trigger.

#include "combat/actors/EffectBase.h"

#include <string>

namespace Orb {

class EffectAnimationTrigger : public EffectBase {
public:
    std::string AnimUID;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
