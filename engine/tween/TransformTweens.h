#pragma once
// Tweens of a transform's position, scale and rotation. Each is keyed by the transform (so
// tween::Kill(transform) stops them) and stops when the transform's object is destroyed. Angles
// tween as plain numbers of degrees: 0 -> 720 turns twice.

#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"

#include <vector>

namespace engine::tween {

Tween Move(Transform& t, Vec3 to, float duration); // world position
Tween MoveLocal(Transform& t, Vec3 to, float duration);
Tween MoveLocalX(Transform& t, float x, float duration);
Tween MoveLocalY(Transform& t, float y, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float uniform, float duration);
Tween RotateLocal(Transform& t, Vec3 eulerDegrees, float duration);

Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1); // local
Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

Tween Path(Transform& t, std::vector<Vec3> points, float duration,
           PathType type = PathType::CatmullRom); // world
Tween LocalPath(Transform& t, std::vector<Vec3> points, float duration, PathType type = PathType::CatmullRom);

} // namespace engine::tween
