#include "combat/actors/AIController.h"

#include "combat/actors/AIAgent.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/PlayerController.h"
#include "engine/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"

namespace Orb {

namespace {
// Until the bot's perception exists it aims like the player, without the screen test.
constexpr float kEnemySqrDistanceLimit = 3600.f;
} // namespace

void AIController::InitAI(engine::Ref<AIAgent> AgentToSet) {
    Agent = AgentToSet;
    if (Pawn) {
        Pawn->InitAI(SelfRef<AIController>());
    }
}

void AIController::BeginPlay(engine::Ref<CombatPawn> NewPawn) {
    CombatPawnController::BeginPlay(NewPawn);
}

void AIController::Revive() {
    CombatPawnController::Revive();
    if (Agent && Agent->NMAgent) {
        if (Pawn && Pawn->MoveComp) {
            Agent->NMAgent->SetSpeed(Pawn->MoveComp->Speed);
        }
        Agent->NMAgent->SetEnabled(true);
    }
}

void AIController::HandlePawnDeath() {
    CombatPawnController::HandlePawnDeath();
    if (Agent && Agent->NMAgent) {
        Agent->NMAgent->SetEnabled(false);
    }
    if (Pawn && Pawn->MoveComp) {
        Pawn->MoveComp->Track({}, -1.f);
    }
}

void AIController::EndPlay() {
    if (Agent && Agent->NMAgent) {
        Agent->NMAgent->SetEnabled(false);
    }
    CombatPawnController::EndPlay();
    StopAllRoutines();
}

void AIController::SetPawnPos(engine::Vec3 Pos) {
    CombatPawnController::SetPawnPos(Pos);
    if (Agent && Agent->NMAgent) {
        Agent->NMAgent->Warp(Pos);
    }
}

void AIController::ControllerUpdate(float /*DeltaTime*/) {}

engine::Ref<CombatPawn> AIController::GetNearestEnemy() {
    return PlayerController::GetNearesCombatHero(this, kEnemySqrDistanceLimit, false, 0, 0, true);
}

void AIController::SkillSelectRoutine(const std::vector<FSkill>& Skills) {
    // A bot picks at once.
    if (Skills.empty()) {
        return;
    }
    const int Pick = engine().random().Range(0, static_cast<int>(Skills.size()));
    const FSkill Chosen = Skills[static_cast<size_t>(Pick)];
    OnSkillSelected(&Chosen);
}

float AIController::UpdatePawnSize(int DeltaLevel) {
    const float Scale = CombatPawnController::UpdatePawnSize(DeltaLevel);
    if (Scale > 1.f && Agent && Agent->NMAgent) {
        Agent->NMAgent->SetRadius(Scale * Agent->BaseRadius);
    }
    return Scale;
}

} // namespace Orb
