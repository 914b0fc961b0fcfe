#pragma once
// "INVISIBILITY": Hides the pawn from enemy searches and swaps its look.

#include "combat/actors/EffectBase.h"
#include "engine/render/Material.h"

namespace Orb {

class EffectInvisibility : public EffectBase {
public:
    engine::MaterialPtr OriginalMaterial;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    void OnPawnDead() override;
    bool OnRemove() override;
};

} // namespace Orb
