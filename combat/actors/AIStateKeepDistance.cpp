/*
 * Keeps the bot moving around its target by choosing a new random point near it whenever the agent
 * has almost reached the last one.
 */
#include "combat/actors/AIStateKeepDistance.h"

#include "combat/actors/AIBlackBoard.h"
#include "combat/actors/AIController.h"
#include "combat/actors/AIDirections.h"
#include "combat/actors/CombatPawn.h"
#include "engine/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"

namespace Orb {

namespace {
constexpr float kSampleDistance = 50.f;
constexpr float kNextPointDistance = 0.5f;
} // namespace

void AIStateKeepDistance::Tick(float DeltaTime) {
    AIStateMoveTo::Tick(DeltaTime);
    AIController* Ctr = Controller.Get();
    engine::NavMeshAgent* Nav = Ctr ? Ctr->NavAgent() : nullptr;
    if (Nav && Nav->remainingDistance() <= kNextPointDistance) {
        // MoveTo calls the override below, so each call draws a new random angle; a zero result
        // leaves the agent's destination unchanged.
        MoveTo();
    }
}

engine::Vec3 AIStateKeepDistance::GetMoveToPos() {
    AIController* Ctr = Controller.Get();
    CombatPawn* Pawn = Ctr ? Ctr->Pawn.Get() : nullptr;
    if (!BB || !Pawn || IsZeroVector(BB->TargetPos)) {
        return {};
    }
    const engine::Vec3 PawnPos = Pawn->transform().Position();
    engine::Vec2 Direction = BB->PreferedDirection;
    if (IsZeroVector(Direction)) {
        // This points from the pawn through the target, so the probe lands behind the target. With
        // the pawn at (0,0), the target at (10,0) and a keep distance of 4, no turn gives (14,0)
        // and a quarter turn (10,4) or (10,-4).
        Direction = BB->TargetPos.XY() - PawnPos.XY();
    }
    Direction = TurnAndNormalise(Direction, Ctr->engine().random(), -90, 90);
    const engine::Vec3 Probe = BB->TargetPos + engine::Vec3(Direction * BB->KeepDistance);
    engine::NavMeshHit Hit;
    if (!engine::NavMesh::Of(Ctr->engine())
             .SamplePosition({Probe.x, Probe.y, BB->TargetPos.z}, Hit, kSampleDistance)) {
        return {};
    }
    return Hit.position;
}

} // namespace Orb
