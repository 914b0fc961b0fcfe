/*
 * Wipes a bot's blackboard for the next decision and tests vectors for zero by squared length, so
 * that anything shorter than 0.00001 counts as zero.
 */
#include "combat/actors/AIBlackBoard.h"

#include "combat/actors/CombatPawn.h"
#include "engine/object/GameObject.h"

namespace Orb {

void AIBlackBoard::Clear() {
    PlayerTransform.Reset();
    NearestEnemy.Reset();
    TargetObj.Reset();
    TargetPos = {};
    KeepDistance = 0;
    StopDistance = 0;
    HPPercent = 0;
    ApproachSqrDistance = 0;
    PreferedDirection = {};
}

bool IsZeroVector(engine::Vec2 V) {
    return V.x * V.x + V.y * V.y < 1e-10f;
}

bool IsZeroVector(engine::Vec3 V) {
    return V.x * V.x + V.y * V.y + V.z * V.z < 1e-10f;
}

} // namespace Orb
