#pragma once
// A bot's controller: every 1.5 s it fills its blackboard from its perception, lets the tree pick a
// state and uses its active skills; the state steers the navigation agent between decisions. Bots
// pick level-up skills at once, react with emoji now and then and may drop a heal when they die.

#include "combat/actors/AIBehaviourTree.h"
#include "combat/actors/CombatPawnController.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class NavMeshAgent;
} // namespace engine

namespace Orb {

class AIAgent;
class AIBlackBoard;
class AIPerception;
class AIStateBase;

class AIController : public CombatPawnController {
public:
    using EAIState = AIBehaviourTree::EAIState;

    float BehaviourUpdateCooldown = 1.5f;
    float StateUpdateDelay = 1.f;
    engine::Ref<AIAgent> Agent;
    std::shared_ptr<AIBlackBoard> BB;
    // One of AIStates, or none.
    AIStateBase* CurrentState = nullptr;
    engine::Ref<AIBehaviourTree> BTree;
    engine::Ref<AIPerception> Perception;
    // Idle, move to, keep distance, run away.
    std::vector<std::unique_ptr<AIStateBase>> AIStates;
    EAIState EState = EAIState::NONE;
    bool bUseEmoji = false;
    float EmojiShowCooldown = 5.f;
    float EmojiShownLastTime = 0.f;
    // Out of 101.
    int EmojiChance = 25;
    // Out of 100: a dying bot leaves a heal behind when a draw from 0..99 is at most this.
    int HealDropMaxRoll = 75;

    AIController();
    ~AIController() override;

    void BeginPlay(engine::Ref<CombatPawn> NewPawn) override;
    void Revive() override;
    void HandlePawnDeath() override;
    void EndPlay() override;
    void SetPawnPos(engine::Vec3 Pos) override;
    void ControllerUpdate(float DeltaTime) override;
    engine::Ref<CombatPawn> GetNearestEnemy() override;
    void SkillSelectRoutine(const std::vector<FSkill>& Skills) override;
    float UpdatePawnSize(int DeltaLevel) override;

    // Takes the bot's agent and, from its object, the tree and the perception (the initialisation hands
    // it over, before or after BeginPlay).
    void InitAI(engine::Ref<AIAgent> AgentToSet);

    // One decision: the blackboard, the tree, the state switch and the active skills.
    void Decide();
    void UpdateBlackBoard();
    void SwitchState(EAIState State);
    void CheckActiveSkills();
    // Mood 1 positive, -1 negative, otherwise neutral.
    void TryShowEmoji(int Mood);

    engine::NavMeshAgent* NavAgent() const;

private:
    engine::Routine DecisionRoutine();
    engine::Routine StateRoutine();
    // The perception, the agent and the two routines, once both pawn and agent are known.
    void StartBrain();
    void StopBrain();
    bool IsOnScreen(engine::Vec3 Pos);

    engine::RoutineId DecisionHandle = 0;
    engine::RoutineId StateHandle = 0;
    engine::Ref<engine::Camera> CachedCamera;
};

} // namespace Orb
