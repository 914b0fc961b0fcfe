/*
 * Builds tweens and hands them to the runner of the current engine. The public overloads pick the
 * value type and forward to one template per kind, which creates the tween, sets its target and
 * adds it. No start value is read here; that happens when the tween begins. The kill and query
 * functions pass straight to the same runner, so they see only tweens of the engine that is
 * current at the time of the call.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenRunner.h"

namespace engine::tween {

namespace {

// Looked up on each call rather than kept, so a change of current engine takes effect at once. If
// that engine has no runner, the tween goes to the idle one and doesn't move.
TweenRunner& Runner() {
    return TweenRunner::Of(Engine::Current());
}

// The getter and setter are moved into the tween and are called long after this returns, so
// whatever they capture must live as long as the tween can run. The end is taken as given here; if
// the tween is made relative before it starts, it becomes an offset from the start value.
template <class T>
Tween MakeTo(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration,
             TweenTarget target) {
    auto t =
        std::make_shared<tween_detail::ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    t->target = std::move(target);
    return Runner().Add(std::move(t));
}

template <class T>
Tween MakeFromTo(std::function<void(const T&)> setter, T from, T to, float duration, TweenTarget target) {
    // The null getter is never called, because SetFrom marks the start as given and Capture then
    // uses that.
    auto t = std::make_shared<tween_detail::ValueTween<T>>(nullptr, std::move(setter), to, duration);
    t->SetFrom(from);
    t->target = std::move(target);
    return Runner().Add(std::move(t));
}

// Out-of-range vibrato and elasticity are corrected by the PunchTween constructor, not here. With
// the linear ease it sets, 10 swings over 0.5 seconds take 0.05 seconds each.
template <class T>
Tween MakePunch(std::function<T()> getter, std::function<void(const T&)> setter, T punch, float duration,
                int vibrato, float elasticity, TweenTarget target) {
    auto t = std::make_shared<tween_detail::PunchTween<T>>(std::move(getter), std::move(setter), punch,
                                                           duration, vibrato, elasticity);
    t->target = std::move(target);
    return Runner().Add(std::move(t));
}

} // namespace

// The end is fixed when the tween is made, while the start is read later. Two tweens on one value
// can therefore be created together, the second with a delay, and the second starts from wherever
// the first has brought it.
Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float end, float duration,
         TweenTarget target) {
    return MakeTo<float>(std::move(getter), std::move(setter), end, duration, std::move(target));
}
Tween To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, Vec2 end, float duration,
         TweenTarget target) {
    return MakeTo<Vec2>(std::move(getter), std::move(setter), end, duration, std::move(target));
}
Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, Vec3 end, float duration,
         TweenTarget target) {
    return MakeTo<Vec3>(std::move(getter), std::move(setter), end, duration, std::move(target));
}
Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end, float duration,
         TweenTarget target) {
    return MakeTo<Color>(std::move(getter), std::move(setter), end, duration, std::move(target));
}

// The value stays untouched until the tween first applies, so with a delay the old value remains
// in place until then.
Tween FromTo(std::function<void(const float&)> setter, float from, float to, float duration,
             TweenTarget target) {
    return MakeFromTo<float>(std::move(setter), from, to, duration, std::move(target));
}
Tween FromTo(std::function<void(const Vec3&)> setter, Vec3 from, Vec3 to, float duration,
             TweenTarget target) {
    return MakeFromTo<Vec3>(std::move(setter), from, to, duration, std::move(target));
}
Tween FromTo(std::function<void(const Color&)> setter, Color from, Color to, float duration,
             TweenTarget target) {
    return MakeFromTo<Color>(std::move(setter), from, to, duration, std::move(target));
}

// The punch is an offset added to the start value, not a value to reach. The fade keeps the peak
// below the full punch.
Tween Punch(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, Vec3 punch, float duration,
            int vibrato, float elasticity, TweenTarget target) {
    return MakePunch<Vec3>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity,
                           std::move(target));
}
Tween Punch(std::function<float()> getter, std::function<void(const float&)> setter, float punch,
            float duration, int vibrato, float elasticity, TweenTarget target) {
    return MakePunch<float>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity,
                            std::move(target));
}

// The points don't include the start, which is put in front of them when the tween begins. An
// empty list leaves the value at its start.
Tween Path(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, std::vector<Vec3> points,
           float duration, PathType type, TweenTarget target) {
    auto t = std::make_shared<tween_detail::PathTween>(std::move(getter), std::move(setter),
                                                       std::move(points), duration, type);
    t->target = std::move(target);
    return Runner().Add(std::move(t));
}

Tween DelayedCall(float seconds, std::function<void()> fn, TweenTarget target) {
    auto t = std::make_shared<tween_detail::EmptyTween>(seconds);
    // Nothing is written by an empty tween, so the ease has no visible effect; only the duration
    // decides when fn runs.
    t->ease = Ease::Linear;
    t->target = std::move(target);
    t->onComplete = std::move(fn);
    return Runner().Add(std::move(t));
}

Sequence NewSequence(TweenTarget target) {
    Sequence s = Runner().NewSequence();
    // The sequence is already in the runner's list at this point. Setting the target afterwards
    // works because kills and queries read it from the shared sequence when they are called.
    s.SetTarget(std::move(target));
    return s;
}

// The argument type chooses the key: an Object goes through TweenTarget::KeyOf, a Transform is
// known by its address, and a void pointer is used as it is. A pointer to a class that is only
// forward declared converts to void and picks that overload, so include its header to get this
// one.
int Kill(const Object* target, bool complete) {
    return Runner().Kill(target, complete);
}
int Kill(const Transform& target, bool complete) {
    return Runner().Kill(target, complete);
}
// A null key matches nothing and returns 0, so tweens made without a target can't be stopped this
// way.
int Kill(const void* key, bool complete) {
    return Runner().Kill(key, complete);
}
// This also reaches tweens without a target, which no key finds.
void KillAll(bool complete) {
    Runner().KillAll(complete);
}
bool IsTweening(const Object* target) {
    return Runner().IsTweening(target);
}
bool IsTweening(const Transform& target) {
    return Runner().IsTweening(target);
}
// The key must be the same pointer that the tween's target holds; a null key gives false.
bool IsTweening(const void* key) {
    return Runner().IsTweening(key);
}

} // namespace engine::tween
