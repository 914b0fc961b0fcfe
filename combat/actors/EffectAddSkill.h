#pragma once
// "ADD_SKILL": Extra level-up choices.

#include "combat/actors/EffectBase.h"

namespace Orb {

class EffectAddSkill : public EffectBase {
public:
    int SkillsToAdd = 0;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
