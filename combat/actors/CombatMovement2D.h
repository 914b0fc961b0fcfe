#pragma once
// Moves a pawn on the arena plane, slides it along box obstacles, turns its body toward where it
// walks, keeps the look direction on the tracked enemy and carries out short pushes.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
struct RaycastHit2D;
} // namespace engine

namespace Orb {

class AIAgent;

class CombatMovement2D : public engine::Component {
public:
    // Unit move direction, zero when standing.
    engine::Vec2 CurrentMoveDir;
    // Degrees from the look direction to the move direction, relative to the body.
    float LookMoveAngleDiff = 0;
    // Where the pawn looks (and shoots without a target).
    engine::Vec2 LookAtDir;
    // Units per second.
    float Speed = 5.f;
    // Body turn rate factor per second.
    float RotationSpeed = 10.f;
    bool Moving = false;
    // The navigation agent moves the pawn.
    bool bAIControlled = false;
    engine::Ref<AIAgent> Agent;
    // The "Obstacle" layer.
    uint32_t MoveMask = 0;
    // The enemy to look at.
    engine::Ref<engine::GameObject> TrackMe;
    // Scene time when tracking ends; negative: no limit.
    float TrackEndTime = -1.f;
    engine::Vec2 ImpulseDirection;
    float ImpulseSpeed = 0;
    float ImpulseRemainedTime = 0;

    void Move(engine::Vec2 Direction);
    void Impulse(engine::Vec2 Direction, float SpeedToSet, float Time);
    void Track(engine::Ref<engine::GameObject> TrackMeToSet, float TrackTime);
    void InitAI(engine::Ref<AIAgent> MyAgent);
    bool HasTrackTarget() const { return static_cast<bool>(TrackMe); }

protected:
    void Awake() override;
    void Update() override;

private:
    void InternalMove(float DeltaTime);
    void InternalLook(float DeltaTime);
    void InternalImpulse(float DeltaTime);
    void InternalOffset(engine::Vec2 Dir, float Offset);
    void InternalObstacleAvoid(const engine::RaycastHit2D& Hit, float Offset);
};

} // namespace Orb
