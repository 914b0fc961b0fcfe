#pragma once
// A bot's controller. This is its base: the navigation agent and the overrides the pawn's life needs;
// the decision making builds on it.

#include "combat/actors/CombatPawnController.h"

namespace Orb {

class AIAgent;

class AIController : public CombatPawnController {
public:
    engine::Ref<AIAgent> Agent;

    void BeginPlay(engine::Ref<CombatPawn> NewPawn) override;
    void Revive() override;
    void HandlePawnDeath() override;
    void EndPlay() override;
    void SetPawnPos(engine::Vec3 Pos) override;
    void ControllerUpdate(float DeltaTime) override;
    engine::Ref<CombatPawn> GetNearestEnemy() override;
    void SkillSelectRoutine(const std::vector<FSkill>& Skills) override;
    float UpdatePawnSize(int DeltaLevel) override;

    // Takes the bot's agent (the initialisation hands it over).
    void InitAI(engine::Ref<AIAgent> AgentToSet);
};

} // namespace Orb
