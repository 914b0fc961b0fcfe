#include "combat/actors/CombatPawn.h"

#include "combat/actors/AIController.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/Health.h"
#include "engine/physics/Collider2D.h"

namespace Orb {

bool CombatPawn::Live() const {
    return Health && Health->HP > 0;
}

void CombatPawn::BeginPlay(engine::Ref<CombatPawnController> ControllerToSet) {
    Controller = ControllerToSet;
}

void CombatPawn::Revive() {}

void CombatPawn::HandleDeath() {}

void CombatPawn::EndPlay() {}

void CombatPawn::AnimTrigger(const std::string& AnimUID) {
    EventOnAnimTrigger.Invoke(AnimUID);
}

void CombatPawn::InitAI(engine::Ref<AIController> /*Ctr*/) {}

void CombatPawn::DisableHeroAfterDelay(float /*Delay*/) {}

void CombatPawn::DeadVFX() {}

void CombatPawn::ApplyImpulse(engine::Collider2D& /*collision*/) {}

int CombatPawn::AddXP(int /*Delta*/) {
    return 0;
}

int CombatPawn::CurrentLevel() const {
    return Levels ? Levels->CurrentLevel : -1;
}

void CombatPawn::Update() {}

void CombatPawn::OnTriggerEnter2D(engine::Collider2D& /*other*/) {}

void CombatPawn::OnTriggerExit2D(engine::Collider2D& /*other*/) {}

engine::Routine CombatPawn::DisableRoutine(float Delay) {
    co_await engine::WaitForSeconds(Delay);
}

} // namespace Orb
