/*
 * Walks, turns and pushes a pawn from requests that callers leave in its fields, which the frame
 * update then acts on. The look direction is settled first, then the step, the turn and the push
 * follow. Walking and a player's push both end in InternalOffset, which casts a ray ahead and
 * hands a hit to the wall slide. A pawn led by navigation skips the walking step, and its pushes
 * shift the navigation agent instead.
 */
#include "combat/actors/CombatMovement2D.h"

#include "combat/actors/AIAgent.h"
#include "engine/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"

#include <cmath>

namespace Orb {

namespace {
constexpr float kZeroSqr = 1e-10f;
constexpr float kFaceTolerance = 5e-5f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;

bool IsZero(engine::Vec2 v) {
    return v.SqrLength() < kZeroSqr;
}

// Counter-clockwise positive, -180..180.
float SignedAngle(engine::Vec2 from, engine::Vec2 to) {
    if (IsZero(from) || IsZero(to)) {
        return 0;
    }
    // Inputs need not be unit length, since atan2 uses only the ratio: (0, 1) to (1, 0) gives
    // atan2(-1, 0), so -90.
    return std::atan2(from.x * to.y - from.y * to.x, engine::Vec2::Dot(from, to)) * kRadToDeg;
}

engine::Vec2 Rotated(engine::Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The body's up (its forward) for a z rotation in degrees.
engine::Vec2 UpOf(float degrees) {
    return Rotated({0, 1}, degrees);
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    float a = std::fmod(degrees, 360.f);
    return a < 0 ? a + 360.f : a;
}
} // namespace

void CombatMovement2D::Move(engine::Vec2 Direction) {
    CurrentMoveDir = Direction.Normalized();
}

void CombatMovement2D::Impulse(engine::Vec2 Direction, float SpeedToSet, float Time) {
    ImpulseDirection = Direction;
    ImpulseSpeed = SpeedToSet;
    ImpulseRemainedTime = Time;
}

void CombatMovement2D::Track(engine::Ref<engine::GameObject> TrackMeToSet, float TrackTime) {
    TrackMe = TrackMeToSet;
    // A time of zero expires at the next update, because the end must lie later than the current
    // time.
    TrackEndTime = TrackTime < 0 ? -1.f : static_cast<float>(engine().time().timeSinceLevelLoad) + TrackTime;
}

void CombatMovement2D::InitAI(engine::Ref<AIAgent> MyAgent) {
    Agent = MyAgent;
    bAIControlled = static_cast<bool>(MyAgent);
}

void CombatMovement2D::Awake() {
    MoveMask = engine::Physics2D::Of(engine()).layers().GetMask({"Obstacle"});
}

void CombatMovement2D::Update() {
    const float dt = engine().time().deltaTime;
    const engine::Vec2 own = transform().Position().XY();
    if (TrackMe) {
        const float now = static_cast<float>(engine().time().timeSinceLevelLoad);
        if (TrackEndTime < 0 || TrackEndTime > now) {
            LookAtDir = TrackMe->transform().Position().XY() - own;
        } else {
            TrackMe.Reset();
            // This is zero for a standing pawn; InternalLook then skips the frame, and the next
            // one falls back to the body's up.
            LookAtDir = CurrentMoveDir;
        }
    } else {
        LookAtDir = IsZero(CurrentMoveDir) ? UpOf(transform().WorldRotationZ()) : CurrentMoveDir;
    }
    InternalMove(dt);
    InternalLook(dt);
    InternalImpulse(dt);
}

void CombatMovement2D::InternalMove(float DeltaTime) {
    Moving = !IsZero(CurrentMoveDir);
    if (bAIControlled || !Moving) {
        return;
    }
    InternalOffset(CurrentMoveDir, Speed * DeltaTime);
}

void CombatMovement2D::InternalLook(float DeltaTime) {
    if (IsZero(LookAtDir)) {
        return;
    }
    const float a = Wrap360(transform().WorldRotationZ());
    const engine::Vec2 up = UpOf(a);
    const float m = IsZero(CurrentMoveDir) ? 0.f : SignedAngle(up, CurrentMoveDir);
    // Turns by a share of the remaining angle: at speed 10 and a 0.02 s frame, 90 degrees left
    // gives 18. The clamp keeps a long frame from turning past the move direction.
    transform().SetRotationZ(a + engine::math::Clamp01(DeltaTime * RotationSpeed) * m);
    LookMoveAngleDiff = m - SignedAngle(up, LookAtDir);
}

void CombatMovement2D::InternalImpulse(float DeltaTime) {
    if (ImpulseRemainedTime <= 0 || IsZero(ImpulseDirection)) {
        return;
    }
    // The last frame is pushed in full: 0.05 s at 0.02 s frames gives three pushes.
    ImpulseRemainedTime -= DeltaTime;
    const float offset = ImpulseSpeed * DeltaTime;
    if (!bAIControlled) {
        // Not normalised: a longer push direction pushes further, as authored.
        const float length = ImpulseDirection.Length();
        InternalOffset(ImpulseDirection / length, offset * length);
        return;
    }
    if (Agent && Agent->NMAgent) {
        engine::NavMeshAgent& nav = *Agent->NMAgent;
        // The pawn copies its agent's x and y every update, so a push on the pawn's own transform
        // would be lost.
        nav.Warp(nav.transform().Position() + engine::Vec3(ImpulseDirection * offset));
    }
}

void CombatMovement2D::InternalOffset(engine::Vec2 Dir, float Offset) {
    if (engine::math::Approximately(Offset, 0.f)) {
        return;
    }
    const engine::Vec3 pos = transform().Position();
    // The ray is two steps long, so a step of 0.1 already reacts to a wall 0.2 away.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Of(engine()).Raycast(pos.XY(), Dir, 2.f * Offset, MoveMask);
    if (!hit) {
        transform().SetPosition({pos.x + Dir.x * Offset, pos.y + Dir.y * Offset, pos.z});
        return;
    }
    InternalObstacleAvoid(hit, Offset);
}

void CombatMovement2D::InternalObstacleAvoid(const engine::RaycastHit2D& Hit, float Offset) {
    const engine::Transform& wall = Hit.collider->transform();
    // In the wall's own space a unit box has its faces at -0.5 and 0.5 whatever its scale or
    // rotation, so one coordinate tells the face.
    const engine::Vec3 local = wall.InverseTransformPoint(engine::Vec3(Hit.point));
    int face = -1;
    if (std::fabs(local.x - 0.5f) <= kFaceTolerance) {
        face = 1;
    } else if (std::fabs(local.x + 0.5f) <= kFaceTolerance) {
        face = 0;
    } else if (std::fabs(local.y + 0.5f) <= kFaceTolerance) {
        face = 2;
    } else if (std::fabs(local.y - 0.5f) <= kFaceTolerance) {
        face = 3;
    }
    if (face < 0) {
        return; // a corner or a shape that is not a box: stand still this frame
    }
    const float wallRotation = wall.WorldRotationZ();
    const engine::Vec2 axis = face <= 1 ? UpOf(wallRotation) : Rotated({1, 0}, wallRotation);
    const engine::Vec3 pos = transform().Position();
    const engine::Vec2 v = Hit.point - pos.XY();
    const float t = -SignedAngle(axis, v);
    // Turning by t lays the move along the wall; past 90 degrees the extra half turn picks the
    // other way, so the pawn keeps the side it leans to. With axis (0, 1), a move of (0.8, 0.6)
    // has t = 53.13 and slides to (0, 1), while (0.8, -0.6) has t = 126.87 and slides to (0, -1).
    const engine::Vec2 slide = Rotated(CurrentMoveDir, std::fabs(t) > 90.f ? t + 180.f : t);
    if (IsZero(slide)) {
        return;
    }
    const engine::RaycastHit2D blocked =
        engine::Physics2D::Of(engine()).Raycast(pos.XY(), slide, Offset, MoveMask);
    if (!blocked) {
        transform().SetPosition({pos.x + slide.x * Offset * 0.75f, pos.y + slide.y * Offset * 0.75f, pos.z});
    }
}

} // namespace Orb
