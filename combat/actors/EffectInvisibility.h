#pragma once
// "INVISIBILITY": Hides the pawn from enemy searches and swaps its look.

#include "combat/actors/EffectBase.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

namespace EVO {
class EvolutionForm;
}

namespace Orb {

class EffectInvisibility : public EffectBase {
public:
    engine::MaterialPtr OriginalMaterial;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    void OnPawnDead() override;
    bool OnRemove() override;

private:
    // The model whose material was swapped, and its tint before.
    engine::Ref<EVO::EvolutionForm> LookedForm;
    engine::Color OriginalTint = engine::Color::White();
};

} // namespace Orb
