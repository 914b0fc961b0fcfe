#pragma once
// What a bot knows at its last decision: gathered by the controller, read by the tree and the states.

#include "engine/core/Math.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace Orb {

class CombatPawn;

class AIBlackBoard {
public:
    // The local player's pawn.
    engine::Ref<engine::GameObject> PlayerTransform;
    engine::Ref<CombatPawn> NearestEnemy;
    engine::Ref<engine::GameObject> TargetObj;
    engine::Vec3 TargetPos;
    float KeepDistance = 0;
    float StopDistance = 0;
    // Not used by the tree; kept across clears.
    float FireDistancePercent = 0;
    float HPPercent = 0;
    // Farther than this (squared) from PlayerTransform the bot walks there; 0: the tree's own limit.
    float ApproachSqrDistance = 0;
    // Toward the arena centre while outside the safe area, else zero.
    engine::Vec2 PreferedDirection;
    // Kept across clears.
    float CurrentStatelifetime = 0;

    // Zeroes everything but FireDistancePercent and CurrentStatelifetime.
    void Clear();
};

// Squared length below 1e-10.
bool IsZeroVector(engine::Vec2 V);
bool IsZeroVector(engine::Vec3 V);

} // namespace Orb
