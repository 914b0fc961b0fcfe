#include "combat/actors/EffectInvisibility.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnVisual.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/EvolutionForm.h"
#include "services/TheObjectPool.h"

namespace Orb {

namespace {

constexpr const char* kOwnLookName = "Invisibility";
constexpr float kOwnLookAlpha = 0.35f;

EVO::EvolutionForm* LoadedForm(CombatPawn& Pawn) {
    EVO::EvolutionForm* Form = Pawn.MyVisual ? Pawn.MyVisual->CurrentForm.Get() : nullptr;
    return Form && Form->Renderer ? Form : nullptr;
}

// The pool's shared look; without one (a scene that sets none) a see-through one of our own, so the
// player still sees that the fighter is hidden.
engine::MaterialPtr InvisibleLook() {
    if (engine::MaterialPtr Shared = Lumo::TheObjectPool::GetMaterial(0)) {
        return Shared;
    }
    auto Own = std::make_shared<engine::Material>(kOwnLookName);
    Own->SetColor("_Color", {1, 1, 1, kOwnLookAlpha});
    return Own;
}

// Renderers wear their own copy of a look, so it is known by name.
bool IsInvisibleLook(const engine::MaterialPtr& Material) {
    if (!Material) {
        return false;
    }
    const engine::MaterialPtr Shared = Lumo::TheObjectPool::GetMaterial(0);
    return Material->name == kOwnLookName ||
           (Shared && !Shared->name.empty() && Material->name == Shared->name);
}

} // namespace

bool EffectInvisibility::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    CombatPawn* Pawn = Owner.Get();
    if (!Pawn) {
        return true;
    }
    Pawn->bVisible = false;
    EVO::EvolutionForm* Form = LoadedForm(*Pawn);
    // A second invisibility on top of a first finds the invisible look already there: it keeps
    // nothing to put back, so ending it can never leave the pawn looking invisible.
    if (!Form || IsInvisibleLook(Form->GetMaterial())) {
        return true;
    }
    OriginalMaterial = Form->GetMaterial() ? Form->GetMaterial() : std::make_shared<engine::Material>();
    OriginalTint = Form->Renderer->InstanceMaterial().GetColor("_Color");
    LookedForm = engine::MakeRef(Form);
    const engine::MaterialPtr Look = InvisibleLook();
    Form->SetMaterial(Look);
    // The form carries its tint over to a new look; the look's alpha is what makes it see-through.
    engine::Color Tint = OriginalTint;
    Tint.a *= Look->GetColor("_Color").a;
    Form->Renderer->InstanceMaterial().SetColor("_Color", Tint);
    return true;
}

void EffectInvisibility::OnPawnDead() {
    DurationLeft = -1;
}

bool EffectInvisibility::OnRemove() {
    CombatPawn* Pawn = Owner.Get();
    if (!Pawn) {
        return true;
    }
    Pawn->bVisible = true;
    // Only onto the model it came from: an evolution while invisible loaded a new one with its own.
    EVO::EvolutionForm* Form = LoadedForm(*Pawn);
    if (Form && OriginalMaterial && Form == LookedForm.Get()) {
        Form->SetMaterial(OriginalMaterial);
        Form->Renderer->InstanceMaterial().SetColor("_Color", OriginalTint);
    }
    OriginalMaterial.reset();
    LookedForm = {};
    return true;
}

} // namespace Orb
