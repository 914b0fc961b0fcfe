/*
 * Chooses what a bot does next from the blackboard its controller has just refreshed. UpdateState
 * first checks whether the bot has strayed too far from the fighter it follows, then lets its
 * health pick the normal or the critical branch; both fall back on MoveSomewhere when they find no
 * target. Along the way they write the target and distances into the same blackboard, and the
 * returned state tells the controller what to run. The branches use AIC, its blackboard and its
 * pawn unchecked, so they may only be entered through UpdateState's guard.
 */
#include "combat/actors/AIBehaviourTree.h"

#include "combat/actors/AIBlackBoard.h"
#include "combat/actors/AIController.h"
#include "combat/actors/AIPerception.h"
#include "combat/actors/AIStateBase.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatPawn.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"

#include <cmath>

namespace Orb {

namespace {
// Below 1 so that the bot stops well inside the limit and the next decision does not send it
// walking again at once.
constexpr float kPlayerStopShare = 0.75f;
constexpr float kStateLifetime = 2.f;
constexpr float kWanderRadius = 15.f;
constexpr float kWanderSampleDistance = 20.f;
constexpr float kCriticalPickupStop = 0.25f;
constexpr float kCentreNudge = 0.01f;

// Left squared to save a root; compare it only with squared limits.
float SqrDistance(engine::Vec3 A, engine::Vec3 B) {
    const engine::Vec3 D = A - B;
    return D.x * D.x + D.y * D.y + D.z * D.z;
}
} // namespace

// Without a controller, blackboard or pawn the answer is NONE, which the controller's SwitchState
// runs as idle.
AIBehaviourTree::EAIState AIBehaviourTree::UpdateState() {
    AIController* Ctr = AIC.Get();
    if (!Ctr || !Ctr->BB || !Ctr->Pawn) {
        return EAIState::NONE;
    }
    AIBlackBoard& BB = *Ctr->BB;
    const engine::Vec3 PawnPos = Ctr->Pawn->transform().Position();
    // Tested before health and enemies, so a bot that is too far away walks back even with an
    // enemy close by.
    if (engine::GameObject* Player = BB.PlayerTransform.Get()) {
        const engine::Vec3 PlayerPos = Player->transform().Position();
        // The default 625 means 25 units and a stop at 18.75. An approach limit of 25 means 5
        // units and a stop at 3.75.
        const float MaxSqrDistance =
            BB.ApproachSqrDistance > 0 ? BB.ApproachSqrDistance : MaxSqrDistanceToPlayer;
        if (SqrDistance(PlayerPos, PawnPos) > MaxSqrDistance) {
            BB.TargetObj = BB.PlayerTransform;
            BB.TargetPos = PlayerPos;
            BB.StopDistance = std::sqrt(MaxSqrDistance) * kPlayerStopShare;
            const AIStateBase* Current = Ctr->CurrentState;
            // The lifetime is renewed only once it has run out or the current state is done, so
            // repeated decisions do not keep extending a walk under way.
            if (BB.CurrentStatelifetime < 0 || (Current && Current->bDone)) {
                BB.CurrentStatelifetime = kStateLifetime;
            }
            return EAIState::MOVE_TO;
        }
    }
    return BB.HPPercent < CriticalHPPercent ? CriticalBranch() : NormalBranch();
}

// A fresh draw for each decision, from half to one and a quarter of the weapon's range: a range of
// 8 gives 4 to 10. Without fire power it is 0.
float AIBehaviourTree::DrawKeepDistance() {
    const AIController& Ctr = *AIC;
    const float Range = Ctr.Pawn && Ctr.Pawn->FirePower ? Ctr.Pawn->FirePower->PriorityRange : 0.f;
    return Range * engine().random().Range(0.5f, 1.25f);
}

AIBehaviourTree::EAIState AIBehaviourTree::NormalBranch() {
    AIController& Ctr = *AIC;
    AIBlackBoard& BB = *Ctr.BB;
    if (CombatPawn* Enemy = BB.NearestEnemy.Get()) {
        BB.TargetObj = engine::MakeRef(&Enemy->gameObject());
        BB.TargetPos = Enemy->transform().Position();
        BB.StopDistance = 0;
        BB.KeepDistance = DrawKeepDistance();
        return EAIState::KEEP_DISTANCE;
    }
    if (engine::Ref<engine::GameObject> Pickup =
            Ctr.Perception ? Ctr.Perception->GetNearestPickup() : engine::Ref<engine::GameObject>{}) {
        BB.TargetObj = Pickup;
        BB.TargetPos = Pickup->transform().Position();
        BB.StopDistance = 0;
        return EAIState::MOVE_TO;
    }
    return MoveSomewhere();
}

AIBehaviourTree::EAIState AIBehaviourTree::CriticalBranch() {
    AIController& Ctr = *AIC;
    AIBlackBoard& BB = *Ctr.BB;
    engine::Ref<engine::GameObject> Pickup =
        Ctr.Perception ? Ctr.Perception->GetNearestPickup() : engine::Ref<engine::GameObject>{};
    if (Pickup && !IsZeroVector(BB.PreferedDirection)) {
        BB.TargetObj = Pickup;
        BB.TargetPos = Pickup->transform().Position();
        BB.StopDistance = kCriticalPickupStop;
        return EAIState::MOVE_TO;
    }
    CombatPawn* Enemy = BB.NearestEnemy.Get();
    if (!Enemy) {
        return MoveSomewhere();
    }
    // Filled in before the roll below, since fighting on and running away share the same target
    // and distances.
    BB.KeepDistance = DrawKeepDistance();
    BB.TargetObj = engine::MakeRef(&Enemy->gameObject());
    BB.TargetPos = Enemy->transform().Position();
    BB.StopDistance = 0;
    return engine().random().Range(0.f, 1.f) < BerserkChance ? EAIState::KEEP_DISTANCE : EAIState::RUN_AWAY;
}

// Heads for a point rather than an object. PreferedDirection is the pawn's position negated, so
// adding it leads to the centre: from (12, -9), adding (-12, 9) gives (0, 0). When it is zero, a
// random point within 15 units is taken.
AIBehaviourTree::EAIState AIBehaviourTree::MoveSomewhere() {
    AIController& Ctr = *AIC;
    AIBlackBoard& BB = *Ctr.BB;
    BB.TargetObj.Reset();
    BB.StopDistance = 0;
    if (BB.CurrentStatelifetime < 0) {
        BB.CurrentStatelifetime = kStateLifetime;
    }
    engine::Vec2 Direction = BB.PreferedDirection;
    if (IsZeroVector(Direction)) {
        Direction = engine().random().InsideUnitCircle() * kWanderRadius;
    }
    const engine::Vec3 PawnPos = Ctr.Pawn->transform().Position();
    engine::NavMeshHit Hit;
    // The wanted point may lie off the mesh, so the nearest place on it within 20 units is used;
    // with none, the bot idles.
    if (!engine::NavMesh::Of(engine()).SamplePosition(PawnPos + engine::Vec3(Direction), Hit,
                                                      kWanderSampleDistance, engine::NavAreas::AllAreas)) {
        return EAIState::IDLE;
    }
    BB.TargetPos = Hit.position;
    if (IsZeroVector(BB.TargetPos)) {
        // The arena's centre itself would read as "nowhere to go"; stop a hair short of it.
        const engine::Vec2 Back = PawnPos.XY().Normalized() * kCentreNudge;
        // From (3, 4) the nudge gives (0.006, 0.008), long enough for IsZeroVector to take it as a
        // real target.
        BB.TargetPos = {Back.x, Back.y, BB.TargetPos.z};
    }
    return EAIState::MOVE_TO;
}

} // namespace Orb
