/*
 * Supplies the flight point for the inherited movement, measured from the pawn and not from the
 * enemy.
 */
#include "combat/actors/AIStateRunAway.h"

#include "combat/actors/AIBlackBoard.h"
#include "combat/actors/AIController.h"
#include "combat/actors/AIDirections.h"
#include "combat/actors/CombatPawn.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"

namespace Orb {

engine::Vec3 AIStateRunAway::GetMoveToPos() {
    AIController* Ctr = Controller.Get();
    CombatPawn* Pawn = Ctr ? Ctr->Pawn.Get() : nullptr;
    if (!BB || !Pawn || IsZeroVector(BB->TargetPos)) {
        return {};
    }
    const engine::Vec3 PawnPos = Pawn->transform().Position();
    // A preferred direction on the blackboard replaces the straight line away from the target, but
    // a target position is still required.
    engine::Vec2 Direction = BB->PreferedDirection;
    if (IsZeroVector(Direction)) {
        Direction = PawnPos.XY() - BB->TargetPos.XY();
    }
    // The result has unit length, so KeepDistance alone sets how far to run: from (5,0) with the
    // target at (3,0) and a distance of 4, no turn gives (9,0).
    Direction = TurnAndNormalise(Direction, Ctr->engine().random(), -45, 45);
    // Not sampled: the agent snaps the destination onto the mesh itself.
    return PawnPos + engine::Vec3(Direction * BB->KeepDistance);
}

} // namespace Orb
