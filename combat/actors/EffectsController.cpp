#include "combat/actors/EffectsController.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

void EffectsController::BeginPlay(engine::Ref<CombatPawn> OwnerToSet) {
    Owner = OwnerToSet;
}

void EffectsController::Revive() {}

void EffectsController::HandleDeath() {}

void EffectsController::EndPlay() {}

void EffectsController::ApplyEffect(std::shared_ptr<EffectBase> /*EBase*/) {}

void EffectsController::RemoveEffect(const std::string& /*EffectUID*/) {}

EffectBase* EffectsController::GetEffect(const std::string& /*uid*/) const {
    return nullptr;
}

void EffectsController::ToggleTickCoroutine(bool /*bOn*/) {}

void EffectsController::Awake() {}

void EffectsController::Update() {}

} // namespace Orb
