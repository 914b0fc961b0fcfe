/*
 * Builds tweens for a transform by pairing a getter and a setter with the generic To, Punch and
 * Path builders. Each function chooses which property is read and written, and in which space,
 * then passes the transform last as the tween's target. The work happens later, when the returned
 * tween is stepped and calls the two lambdas.
 */
#include "engine/tween/TransformTweens.h"

namespace engine::tween {

// The setters hold the transform by pointer: the tween is bound to its object's lifetime and never
// calls them once that object is gone.

Tween Move(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return To([p] { return p->Position(); }, [p](const Vec3& v) { p->SetPosition(v); }, to, duration, t);
}

Tween MoveLocal(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return To([p] { return p->LocalPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); }, to,
              duration, t);
}

Tween MoveLocalX(Transform& t, float x, float duration) {
    Transform* p = &t;
    // The getter and setter handle x alone. The setter reads y and z afresh on every call, so a
    // MoveLocalY running at the same time keeps its progress: tweens to x = 5 and y = 3 from the
    // origin end at (5, 3, 0).
    return To([p] { return p->LocalPosition().x; },
              [p](const float& v) {
                  p->SetLocalPosition({v, p->LocalPosition().y, p->LocalPosition().z});
              },
              x, duration, t);
}

Tween MoveLocalY(Transform& t, float y, float duration) {
    Transform* p = &t;
    return To([p] { return p->LocalPosition().y; },
              [p](const float& v) {
                  p->SetLocalPosition({p->LocalPosition().x, v, p->LocalPosition().z});
              },
              y, duration, t);
}

Tween Scale(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return To([p] { return p->LocalScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, to, duration, t);
}

Tween Scale(Transform& t, float uniform, float duration) {
    // Sets all three axes to the same value, so a scale of (1, 2, 1) with uniform 2 ends at (2, 2,
    // 2) and loses its proportions.
    return Scale(t, Vec3{uniform, uniform, uniform}, duration);
}

Tween RotateLocal(Transform& t, Vec3 eulerDegrees, float duration) {
    Transform* p = &t;
    // Each angle is interpolated as a number, with no search for the shorter way round: from 350
    // to 10 it turns back through 340 degrees.
    return To([p] { return p->LocalEulerAngles(); }, [p](const Vec3& v) { p->SetLocalEulerAngles(v); },
              eulerDegrees, duration, t);
}

Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    // Unlike the tweens above, this passes an offset, punch, in the units of the property, and no
    // end value.
    return Punch([p] { return p->LocalScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, punch,
                 duration, vibrato, elasticity, t);
}

Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Punch([p] { return p->LocalPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); }, punch,
                 duration, vibrato, elasticity, t);
}

Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    // Here punch is in degrees per Euler axis, the unit the getter and setter use.
    return Punch([p] { return p->LocalEulerAngles(); }, [p](const Vec3& v) { p->SetLocalEulerAngles(v); },
                 punch, duration, vibrato, elasticity, t);
}

Tween Path(Transform& t, std::vector<Vec3> points, float duration, PathType type) {
    Transform* p = &t;
    // The getter as first argument selects the generic builder rather than this overload, so the
    // call does not recurse. The points are world positions; LocalPath does the same in the
    // parent's space.
    return tween::Path([p] { return p->Position(); }, [p](const Vec3& v) { p->SetPosition(v); },
                       std::move(points), duration, type, t);
}

Tween LocalPath(Transform& t, std::vector<Vec3> points, float duration, PathType type) {
    Transform* p = &t;
    return tween::Path([p] { return p->LocalPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); },
                       std::move(points), duration, type, t);
}

} // namespace engine::tween
