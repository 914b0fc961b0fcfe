#include "combat/actors/EffectInvisibility.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnVisual.h"
#include "meta/EvolutionForm.h"
#include "services/TheObjectPool.h"

namespace Orb {

namespace {

constexpr const char* kOwnLookName = "Invisibility";
constexpr float kOwnLookAlpha = 0.35f;

EVO::EvolutionForm* LoadedForm(CombatPawn& Pawn) {
    return Pawn.MyVisual ? Pawn.MyVisual->CurrentForm.Get() : nullptr;
}

// The pool's shared look; without one (a scene that sets none), a see-through copy of the model's
// own, so the player still sees that the fighter is hidden.
engine::MaterialPtr InvisibleLook(const engine::MaterialPtr& Current) {
    if (engine::MaterialPtr Shared = Lumo::TheObjectPool::GetMaterial(0)) {
        return Shared;
    }
    auto Own = Current ? Current->Clone() : std::make_shared<engine::Material>();
    Own->name = kOwnLookName;
    engine::Color Tint = Own->GetColor("_Color");
    Tint.a *= kOwnLookAlpha;
    Own->SetColor("_Color", Tint);
    return Own;
}

bool IsInvisibleLook(const engine::MaterialPtr& Material) {
    return Material && (Material == Lumo::TheObjectPool::GetMaterial(0) || Material->name == kOwnLookName);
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
    if (Form && !IsInvisibleLook(Form->GetMaterial())) {
        OriginalMaterial = Form->GetMaterial();
        LookedForm = engine::MakeRef(Form);
        Form->SetMaterial(InvisibleLook(OriginalMaterial));
    }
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
    if (Form && Form == LookedForm.Get()) {
        Form->SetMaterial(OriginalMaterial);
    }
    OriginalMaterial.reset();
    LookedForm = {};
    return true;
}

} // namespace Orb
