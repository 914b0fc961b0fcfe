#pragma once
// Making tweens on the current engine's runner. A value tween reads its start through the getter
// when it begins (after its delay) and writes every frame through the setter; pass the object the
// setter touches as the target so the tween stops when that object dies and Kill(target) finds it.
// Ease defaults to OutQuad for value and path tweens, Linear for punches and sequences.

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

#include <functional>
#include <vector>

namespace engine::tween {

Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float end, float duration,
         TweenTarget target = {});
Tween To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, Vec2 end, float duration,
         TweenTarget target = {});
Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, Vec3 end, float duration,
         TweenTarget target = {});
Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end, float duration,
         TweenTarget target = {});

// From a given start value instead of the current one.
Tween FromTo(std::function<void(const float&)> setter, float from, float to, float duration,
             TweenTarget target = {});
Tween FromTo(std::function<void(const Vec3&)> setter, Vec3 from, Vec3 to, float duration,
             TweenTarget target = {});
Tween FromTo(std::function<void(const Color&)> setter, Color from, Color to, float duration,
             TweenTarget target = {});

// A decaying vibration around the start value: `vibrato` swings, back-swings scaled by `elasticity`
// (0..1); ends exactly at the start value.
Tween Punch(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, Vec3 punch, float duration,
            int vibrato = 10, float elasticity = 1, TweenTarget target = {});
Tween Punch(std::function<float()> getter, std::function<void(const float&)> setter, float punch,
            float duration, int vibrato = 10, float elasticity = 1, TweenTarget target = {});

// From the current value through every point, at an even speed along the path.
Tween Path(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, std::vector<Vec3> points,
           float duration, PathType type = PathType::CatmullRom, TweenTarget target = {});

// Calls fn after the given seconds (unless killed, or the target died first).
Tween DelayedCall(float seconds, std::function<void()> fn, TweenTarget target = {});

Sequence NewSequence(TweenTarget target = {});

int Kill(const Object* target, bool complete = false);
int Kill(const Transform& target, bool complete = false);
int Kill(const void* key, bool complete = false);
void KillAll(bool complete = false);
bool IsTweening(const Object* target);
bool IsTweening(const Transform& target);
bool IsTweening(const void* key);

} // namespace engine::tween
