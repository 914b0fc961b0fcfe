/*
 * Runs a bot's fighter through two routines that share the blackboard and CurrentState. The
 * decision routine refreshes the blackboard, asks the behaviour tree for a state, switches to it
 * and then tries the active skills; the state routine calls the current state's Coroutine at its
 * own pace, while ControllerUpdate ticks it. InitAI binds the agent, from which the tree, the
 * perception and the navigation agent are reached. StartBrain sets the routines going, from InitAI
 * for a living pawn or from Revive, and death or the end of play closes the current state.
 */
#include "combat/actors/AIController.h"

#include "combat/actors/AIAgent.h"
#include "combat/actors/AIBlackBoard.h"
#include "combat/actors/AIPerception.h"
#include "combat/actors/AIStateIdle.h"
#include "combat/actors/AIStateKeepDistance.h"
#include "combat/actors/AIStateRunAway.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/EmojiMoods.h"
#include "combat/actors/Health.h"
#include "combat/actors/PlayerController.h"
#include "combat/modes/BossFight.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatGameMode.h"
#include "core/CombatSettingsSO.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

#include <span>

namespace Orb {

namespace {
// Also the health below which FULL_HEAL is used, not just a matter of mood.
constexpr float kLowHPForMood = 0.3f;
constexpr const char* kHealPickup = "Heal";
// Squared, so 60 units. It applies only to a bot without perception.
constexpr float kNoSightSqrDistanceLimit = 3600.f;
// Well inside the boss's wake-up ring.
constexpr float kSqrDistanceToWakeBoss = 25.f;

// The draw indexes the list directly, which relies on the integer Range leaving out its upper
// bound. The list must not be empty.
template <size_t N> EEmojiType Draw(engine::Random& Rng, const std::array<EEmojiType, N>& List) {
    return List[static_cast<size_t>(Rng.Range(0, static_cast<int>(N)))];
}

// Skills a bot uses as soon as it has a nearest enemy. Apart from FULL_HEAL, a skill not named
// here is never used by CheckActiveSkills.
bool UsedOnEnemyInSight(const std::string& UID) {
    return UID == "DASH" || UID == "INSTANT_RELOADING" || UID == "MINES" || UID == "INVISIBILITY" ||
           UID == "INVULNERABILITY";
}
} // namespace

// The order is fixed: SwitchState picks states by index, 0 idle, 1 move, 2 keep distance, 3 run
// away.
AIController::AIController() : BB(std::make_shared<AIBlackBoard>()) {
    AIStates.push_back(std::make_unique<AIStateIdle>());
    AIStates.push_back(std::make_unique<AIStateMoveTo>());
    AIStates.push_back(std::make_unique<AIStateKeepDistance>());
    AIStates.push_back(std::make_unique<AIStateRunAway>());
}

AIController::~AIController() = default;

// Null when the holder is gone or has no navigation agent, so callers test the result.
engine::NavMeshAgent* AIController::NavAgent() const {
    const AIAgent* A = Agent.Get();
    return A ? A->NMAgent.Get() : nullptr;
}

// The tree sits on the agent's own object, while the perception may be on a child. A pawn already
// alive gets its brain started here, now that the agent is known.
void AIController::InitAI(engine::Ref<AIAgent> AgentToSet) {
    BB = std::make_shared<AIBlackBoard>();
    Agent = AgentToSet;
    if (AIAgent* A = Agent.Get()) {
        BTree = engine::MakeRef(A->gameObject().GetComponent<AIBehaviourTree>());
        Perception = engine::MakeRef(A->gameObject().GetComponentInChildren<AIPerception>());
    }
    if (BTree) {
        // The tree reaches the blackboard and pawn through this reference; without it UpdateState
        // returns NONE.
        BTree->AIC = SelfRef<AIController>();
    }
    if (Pawn) {
        Pawn->InitAI(SelfRef<AIController>());
        if (Pawn->Live()) {
            StartBrain();
        }
    }
}

void AIController::BeginPlay(engine::Ref<CombatPawn> NewPawn) {
    CombatPawnController::BeginPlay(NewPawn);
    if (BTree) {
        BTree->AIC = SelfRef<AIController>();
    }
    if (CombatGameMode::Exist()) {
        const CombatGameMode* Mode = CombatGameMode::I();
        bUseEmoji = Mode->CSettings && Mode->CSettings->bUseEmoji;
    }
}

void AIController::Revive() {
    CombatPawnController::Revive();
    StartBrain();
}

void AIController::StartBrain() {
    if (!Pawn) {
        return;
    }
    if (Perception) {
        Perception->BeginPlay(*this);
    }
    if (engine::NavMeshAgent* Nav = NavAgent()) {
        if (Pawn->MoveComp) {
            Nav->SetSpeed(Pawn->MoveComp->Speed);
        }
        Nav->SetEnabled(true);
    }
    // StartBrain can run again while routines are going, from InitAI and then Revive. Stopping
    // first keeps a second pair from running beside the old one.
    StopBrain();
    StateHandle = StartRoutine(StateRoutine());
    DecisionHandle = StartRoutine(DecisionRoutine());
}

// A handle of 0 means no routine is running, so calling this twice does no harm.
void AIController::StopBrain() {
    if (DecisionHandle != 0) {
        StopRoutine(DecisionHandle);
        DecisionHandle = 0;
    }
    if (StateHandle != 0) {
        StopRoutine(StateHandle);
        StateHandle = 0;
    }
}

void AIController::HandlePawnDeath() {
    CombatPawnController::HandlePawnDeath();
    DecisionHandle = 0;
    StateHandle = 0;
    // The roll is 0 to 99 and the limit itself counts: a HealDropMaxRoll of 9 lets ten values
    // through, a 10 percent chance. A negative limit drops nothing.
    if (Pawn && engine().random().Range(0, 100) <= HealDropMaxRoll && CombatGameMode::Exist()) {
        if (CombatEnvironment* Env = CombatGameMode::I()->Env.Get()) {
            Env->PlaceEffectPickup(kHealPickup, Pawn->transform().Position());
        }
    }
    if (BB) {
        BB->Clear();
    }
    // Also halts decisions, since DecisionRoutine decides only while the navigation agent is
    // enabled.
    if (engine::NavMeshAgent* Nav = NavAgent()) {
        Nav->SetEnabled(false);
    }
    if (Pawn && Pawn->MoveComp) {
        Pawn->MoveComp->Track({}, -1.f);
    }
    // The state gets its closing call before the pointer is dropped. With CurrentState null,
    // neither ControllerUpdate nor StateRoutine has anything to run.
    if (CurrentState) {
        CurrentState->EndPlay();
    }
    CurrentState = nullptr;
    EState = EAIState::NONE;
}

void AIController::EndPlay() {
    if (engine::NavMeshAgent* Nav = NavAgent()) {
        Nav->SetEnabled(false);
    }
    CombatPawnController::EndPlay();
    // Ends the aim tracking along with the brain; all three handles are then zeroed so that none
    // names a stopped routine.
    StopAllRoutines();
    DecisionHandle = 0;
    StateHandle = 0;
    AimTrackingHandle = 0;
    if (CurrentState) {
        CurrentState->EndPlay();
    }
    CurrentState = nullptr;
}

void AIController::SetPawnPos(engine::Vec3 Pos) {
    CombatPawnController::SetPawnPos(Pos);
    if (engine::NavMeshAgent* Nav = NavAgent()) {
        // A disabled agent (a dead bot about to come back) is off the crowd and ignores a warp; moved
        // by hand, it is placed where it stands once enabled, and the body follows it there.
        if (!Nav->enabled() || !Nav->Warp(Pos)) {
            Nav->transform().SetPosition(Pos);
        }
    }
}

void AIController::ControllerUpdate(float DeltaTime) {
    if (CurrentState) {
        CurrentState->Tick(DeltaTime);
    }
}

engine::Ref<CombatPawn> AIController::GetNearestEnemy() {
    if (!Pawn) {
        return {};
    }
    if (!Perception) {
        // A bot without its agent still aims, from the battle's list of fighters as the player does.
        return PlayerController::GetNearesCombatHero(this, kNoSightSqrDistanceLimit, false, 0, 0, true);
    }
    return Perception->GetNearestPawn(Pawn->FCPlayer->TeamID, true);
}

void AIController::SkillSelectRoutine(const std::vector<FSkill>& Skills) {
    // A bot picks at once; an empty offer leaves the choice pending.
    if (Skills.empty()) {
        return;
    }
    const int Pick = engine().random().Range(0, static_cast<int>(Skills.size()));
    // Copied so that the pointer passed on stays good even if the offer changes during the call.
    const FSkill Chosen = Skills[static_cast<size_t>(Pick)];
    OnSkillSelected(&Chosen);
    TryShowEmoji(1);
}

float AIController::UpdatePawnSize(int DeltaLevel) {
    const float Scale = CombatPawnController::UpdatePawnSize(DeltaLevel);
    if (Scale > 1.f && Agent) {
        if (engine::NavMeshAgent* Nav = NavAgent()) {
            // Scaled from the radius at creation, not the present one, so growth does not
            // compound: with a base of 0.5, scales of 1.2 and then 1.4 give 0.6 and 0.7.
            Nav->SetRadius(Scale * Agent->BaseRadius);
        }
    }
    return Scale;
}

// Waits a frame before the first decision, then decides once per cooldown. A dead or inactive bot
// merely skips its turn and the loop goes on; only a missing pawn ends it.
engine::Routine AIController::DecisionRoutine() {
    co_await engine::NextFrame();
    while (true) {
        if (!Pawn) {
            break;
        }
        const engine::NavMeshAgent* Nav = NavAgent();
        if (Pawn->Live() && Nav && Nav->enabled() && bActive) {
            Decide();
        }
        co_await engine::WaitForSeconds(BehaviourUpdateCooldown);
    }
    DecisionHandle = 0;
}

engine::Routine AIController::StateRoutine() {
    while (Pawn) {
        if (bActive && CurrentState) {
            CurrentState->Coroutine();
        }
        co_await engine::WaitForSeconds(StateUpdateDelay);
    }
    StateHandle = 0;
}

// The blackboard comes first, because both the tree and the skill check read it.
void AIController::Decide() {
    UpdateBlackBoard();
    if (BTree) {
        EState = BTree->UpdateState();
        SwitchState(EState);
    }
    CheckActiveSkills();
}

void AIController::UpdateBlackBoard() {
    if (!BB || !Pawn || !CombatGameMode::Exist()) {
        return;
    }
    CombatGameMode& Mode = *CombatGameMode::I();
    // Leaves before the clear, so the blackboard keeps its last values while the battle is not
    // running.
    if (!Mode.CState.bRunning) {
        return;
    }
    AIBlackBoard& Board = *BB;
    Board.Clear();
    // Bots keep near the user's fighter; the user's own fighter, when a bot drives it, keeps near no one.
    if (const CombatPawn* User = Mode.CState.GetPlayerHero(); User && User != Pawn.Get()) {
        Board.PlayerTransform = engine::MakeRef(&User->gameObject());
    } else if (const BossFight* Fight = Mode.GetBossFight(); Fight && User) {
        // In a boss fight it keeps near the boss it came for.
        if (const CombatPawnController* Boss = Mode.CState.GetController(BossFight::BossUID);
            Boss && Boss->Pawn) {
            Board.PlayerTransform = engine::MakeRef(&Boss->Pawn->gameObject());
            // A sleeping boss takes no harm: keeping a shooting distance outside its wake-up ring
            // would wait for ever, so it walks in close first.
            if (Fight->Stage != BossFight::EStage::ACTIVE) {
                Board.ApproachSqrDistance = kSqrDistanceToWakeBoss;
            }
        }
    }
    Board.NearestEnemy = GetNearestEnemy();
    // A pawn without a health component counts as having none left, which puts it on the tree's
    // critical branch.
    Board.HPPercent = Pawn->Health ? Pawn->Health->Percent : 0.f;
    Board.TargetObj.Reset();
    Board.TargetPos = {};
    const engine::Vec3 Pos = Pawn->transform().Position();
    const CombatEnvironment* Env = Mode.Env.Get();
    if (Env && Env->SafeAreaDistance(Pos) < 0) {
        // Points from the pawn to the origin at full length, so that adding it to the position
        // lands on the centre.
        Board.PreferedDirection = {-Pos.x, -Pos.y};
    } else {
        Board.PreferedDirection = {};
    }
    if (Board.HPPercent < kLowHPForMood) {
        TryShowEmoji(-1);
    }
}

// NONE and IDLE both end up at the idle state, so CurrentState is never null after this call.
void AIController::SwitchState(EAIState State) {
    AIStateBase* Next = nullptr;
    switch (State) {
    case EAIState::MOVE_TO:
        Next = AIStates[1].get();
        break;
    case EAIState::KEEP_DISTANCE:
        Next = AIStates[2].get();
        break;
    case EAIState::RUN_AWAY:
        Next = AIStates[3].get();
        break;
    default:
        Next = AIStates[0].get();
        break;
    }
    // An unfinished state chosen again carries on without a new BeginPlay. A finished one goes
    // through EndPlay and BeginPlay, even when it is the same state.
    if (CurrentState && !CurrentState->bDone && CurrentState == Next) {
        return;
    }
    if (CurrentState) {
        CurrentState->EndPlay();
    }
    CurrentState = Next;
    CurrentState->BeginPlay(SelfRef<AIController>(), BB);
}

void AIController::CheckActiveSkills() {
    if (!BB) {
        return;
    }
    // Copied: using a skill may change the list.
    const std::vector<FSkill> Owned = ActiveSkills;
    for (const FSkill& Skill : Owned) {
        // Asked inside the loop, after any earlier skill has been used, since one pass may use
        // several.
        if (!IsActiveSkillReadyToUse(Skill.UID)) {
            continue;
        }
        // FULL_HEAL waits for health below 30 percent; at exactly 0.3 it is held back.
        const bool bUse = UsedOnEnemyInSight(Skill.UID) ? static_cast<bool>(BB->NearestEnemy)
                          : Skill.UID == "FULL_HEAL"    ? BB->HPPercent < kLowHPForMood
                                                        : false;
        if (bUse) {
            UseActiveSkill(Skill.UID);
            TryShowEmoji(1);
        }
    }
}

// The camera is looked up again whenever the cached reference is empty. Viewport coordinates run
// from 0 to 1 across the screen, edges included; with no camera, nothing counts as on screen.
bool AIController::IsOnScreen(engine::Vec3 Pos) {
    if (!CachedCamera) {
        CachedCamera = engine::MakeRef(engine::Camera::Main(engine()));
    }
    const engine::Camera* Cam = CachedCamera.Get();
    if (!Cam) {
        return false;
    }
    const engine::Vec3 V = Cam->WorldToViewportPoint(Pos);
    return V.x >= 0 && V.x <= 1 && V.y >= 0 && V.y <= 1;
}

// Mood 1 draws from the positive list, -1 from the negative and anything else from the neutral
// one.
void AIController::TryShowEmoji(int Mood) {
    if (!bUseEmoji || !Pawn) {
        return;
    }
    const float Now = SceneTime();
    if (!IsOnScreen(Pawn->transform().Position()) || Now - EmojiShownLastTime <= EmojiShowCooldown) {
        return;
    }
    engine::Random& Rng = engine().random();
    // The roll is 0 to 100: a chance of 30 passes for 0 to 29, and 0 never passes. A failed roll
    // leaves the last shown time alone, so the next call may roll again without waiting out the
    // cooldown.
    if (Rng.Range(0, 101) >= EmojiChance) {
        return;
    }
    const EEmojiType Type = Mood == 1    ? Draw(Rng, PositiveEmoji)
                            : Mood == -1 ? Draw(Rng, NegativeEmoji)
                                         : Draw(Rng, NeutralEmoji);
    ShowEmoji(Type);
    EmojiShownLastTime = Now;
}

} // namespace Orb
