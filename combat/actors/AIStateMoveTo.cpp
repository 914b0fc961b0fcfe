/*
 * Drives the agent to a point supplied by GetMoveToPos, which derived states override. BeginPlay
 * sends the agent off once, then Tick passes the agent's velocity to the pawn's movement and tests
 * for arrival. CurrentMoveTo links the two: MoveTo sets it, IsOnPoint measures against it and
 * EndPlay clears it.
 */
#include "combat/actors/AIStateMoveTo.h"

#include "combat/actors/AIAgent.h"
#include "combat/actors/AIBlackBoard.h"
#include "combat/actors/AIController.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"

namespace Orb {

namespace {
constexpr float kOnPointSlack = 0.35f;
}

void AIStateMoveTo::BeginPlay(engine::Ref<AIController> ControllerToSet,
                              std::shared_ptr<AIBlackBoard> Board) {
    AIStateBase::BeginPlay(ControllerToSet, std::move(Board));
    // Board has been moved from, so the distance is read through BB. It must be set before MoveTo,
    // which hands it to the agent.
    StopDistance = BB ? BB->StopDistance : 0.f;
    StopDistanceSqr = StopDistance * StopDistance;
    MoveTo();
}

void AIStateMoveTo::MoveTo() {
    const engine::Vec3 Destination = GetMoveToPos();
    if (IsZeroVector(Destination)) {
        return;
    }
    AIController* Ctr = Controller.Get();
    engine::NavMeshAgent* Nav = Ctr ? Ctr->NavAgent() : nullptr;
    if (!Nav) {
        return;
    }
    Nav->SetDestination(Destination);
    Nav->SetStoppingDistance(StopDistance);
    CurrentMoveTo = Destination;
}

void AIStateMoveTo::Tick(float DeltaTime) {
    AIStateBase::Tick(DeltaTime);
    AIController* Ctr = Controller.Get();
    CombatPawn* Pawn = Ctr ? Ctr->Pawn.Get() : nullptr;
    if (!Pawn) {
        bDone = true;
        return;
    }
    if (engine::NavMeshAgent* Nav = Ctr->NavAgent(); Nav && Pawn->MoveComp) {
        const engine::Vec3 V = Nav->velocity();
        Pawn->MoveComp->CurrentMoveDir = {V.x, V.y};
    }
    if (IsOnPoint()) {
        bDone = true;
    }
}

void AIStateMoveTo::EndPlay() {
    AIStateBase::EndPlay();
    CurrentMoveTo = {};
}

engine::Vec3 AIStateMoveTo::GetMoveToPos() {
    return BB ? BB->TargetPos : engine::Vec3{};
}

bool AIStateMoveTo::IsOnPoint() const {
    // With no accepted destination the state counts as arrived, so the next Tick ends it instead
    // of leaving it waiting.
    if (IsZeroVector(CurrentMoveTo)) {
        return true;
    }
    const AIController* Ctr = Controller.Get();
    const CombatPawn* Pawn = Ctr ? Ctr->Pawn.Get() : nullptr;
    if (!Pawn) {
        return true;
    }
    const engine::Vec3 D = Pawn->transform().Position() - CurrentMoveTo;
    // The slack is added to the squared distance: a stop distance of 0 accepts about 0.59 units,
    // and 2 accepts about 2.09.
    return D.x * D.x + D.y * D.y + D.z * D.z < StopDistanceSqr + kOnPointSlack;
}

} // namespace Orb
