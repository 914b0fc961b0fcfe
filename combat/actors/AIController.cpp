#include "combat/actors/AIController.h"

#include "combat/actors/AIAgent.h"
#include "combat/actors/CombatPawn.h"

namespace Orb {

void AIController::BeginPlay(engine::Ref<CombatPawn> NewPawn) {
    CombatPawnController::BeginPlay(NewPawn);
}
void AIController::Revive() {
    CombatPawnController::Revive();
}
void AIController::HandlePawnDeath() {
    CombatPawnController::HandlePawnDeath();
}
void AIController::EndPlay() {
    CombatPawnController::EndPlay();
}
void AIController::SetPawnPos(engine::Vec3 Pos) {
    CombatPawnController::SetPawnPos(Pos);
}
void AIController::ControllerUpdate(float /*DeltaTime*/) {}
engine::Ref<CombatPawn> AIController::GetNearestEnemy() {
    return {};
}
void AIController::SkillSelectRoutine(const std::vector<FSkill>& /*Skills*/) {}
float AIController::UpdatePawnSize(int DeltaLevel) {
    return CombatPawnController::UpdatePawnSize(DeltaLevel);
}
void AIController::InitAI(engine::Ref<AIAgent> AgentToSet) {
    Agent = AgentToSet;
}

} // namespace Orb
