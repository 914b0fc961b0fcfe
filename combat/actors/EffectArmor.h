#pragma once
// "ARMOR_MF": Scales incoming damage; 0 makes the pawn invulnerable, with a visual.

#include "combat/actors/EffectBase.h"

namespace engine {
class GameObject;
}

namespace Orb {

class EffectArmor : public EffectBase {
public:
    float ArmorMFAmount = 1.f;
    float PrevArmorMFAmount = 1.f;
    engine::Ref<engine::GameObject> VFX;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    void OnEffectUpdate() override;
    void OnPawnDead() override;
    bool OnRemove() override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
