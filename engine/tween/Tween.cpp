/*
 * Holds the stepping logic shared by all tweens, the target binding, and the handle that
 * configures them. GoTo takes an absolute time, works out the loop and the progress within it,
 * eases that progress and passes it to the derived class through Apply, then fires the callbacks
 * that are due. Start values are captured once, at the first step past the delay. Copies of a
 * Tween handle share one state, and calls on an empty handle do nothing or return defaults.
 */
#include "engine/tween/Tween.h"

#include "engine/core/AnimationCurve.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame times are floats summed in doubles; a tween that is due to within this much is done.
constexpr double kEndSlack = 1e-6;
} // namespace

const void* TweenTarget::KeyOf(const Object* object) {
    // The cast to const void* yields the address of the most derived object, so pointers to
    // different bases of one object give the same key.
    return object ? dynamic_cast<const void*>(object) : nullptr;
}

// A null object leaves the target unbound and keyless, so the tween runs to its end. An empty Ref
// differs: it stays bound and counts as dead.
TweenTarget::TweenTarget(const Object* object) {
    if (object) {
        key_ = KeyOf(object);
        life_ = MakeRef(object);
        bound_ = true;
    }
}

TweenTarget::TweenTarget(const Transform& transform) : TweenTarget(&transform) {}

TweenTarget::TweenTarget(const Transform* transform) {
    if (transform) {
        // The key is the transform, but the lifetime is that of the object owning it.
        key_ = transform;
        life_ = MakeRef(static_cast<const Object*>(&transform->Owner()));
        bound_ = true;
    }
}

TweenTarget::TweenTarget(const void* key, const Object* lifetime) : key_(key) {
    if (lifetime) {
        life_ = MakeRef(lifetime);
        bound_ = true;
    }
}

namespace tween_detail {

double TweenBase::TotalLength() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    // Example: delay 0.5, duration 2 and 3 loops give 6.5 seconds.
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

float TweenBase::Eased(float p, int loop) const {
    // Odd Yoyo loops flip progress before easing, so the way back retraces the same curve: p =
    // 0.25 in loop 1 is eased as 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1 && PlaysBackwards()) {
        p = 1.f - p;
    }
    return curve ? curve(p) : Evaluate(ease, p);
}

bool TweenBase::Begin() {
    if (started) {
        return true;
    }
    // Set before Capture and onStart, so a callback that steps this tween cannot capture or start
    // it twice.
    started = true;
    Capture();
    if (onStart) {
        onStart();
    }
    return !killed;
}

void TweenBase::GoTo(double t) {
    if (!Active()) {
        return;
    }
    if (!target.Alive()) {
        killed = true; // the target died: stop without callbacks
        return;
    }
    // Until the delay has passed nothing is captured, so the tween starts from whatever value is
    // current then.
    if (t < delay || !Begin()) {
        return;
    }
    double local = t - delay;
    int loop = 0;
    float p = 1.f;
    bool finished = false;
    int lastIndex = loops > 0 ? loops - 1 : 0;
    if (duration <= 0.f) {
        loop = lastIndex;
        // Three loops of 0.5 s finish from 1.499999 s on. Loop 2 is applied at p = 1; the branch
        // below would compute loop 3 at p = 0.
        finished = true; // an endless zero-length tween would spin on the spot; let it end
    } else if (loops >= 0 && local >= static_cast<double>(duration) * loops - kEndSlack) {
        loop = lastIndex;
        finished = true;
    } else {
        // Example: duration 2 and local 5 give 2 loops done and p = 0.5. The count is capped
        // before the cast because a double beyond int's range cannot be converted.
        double loopsDone = std::floor(local / duration);
        loop =
            static_cast<int>(std::min(loopsDone, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        p = static_cast<float>((local - loopsDone * duration) / duration);
    }
    Apply(Eased(p, loop), loop);
    if (onUpdate && !killed) {
        onUpdate();
    }
    // One long frame can cross several loop ends, and each gets its own callback: lastLoop 0 and
    // loop 2 fire two. The end of the final loop is reported below.
    while (lastLoop < loop && !killed) {
        ++lastLoop;
        if (onStepComplete) {
            onStepComplete();
        }
    }
    if (finished && !killed) {
        // Set before the callbacks, so calling Complete or Kill(true) from one of them does not
        // run onComplete again.
        complete = true;
        if (onStepComplete) {
            onStepComplete();
        }
        if (onComplete) {
            onComplete();
        }
    }
}

// A tween that has not begun is started first, so its start value is captured and onStart runs.
// The end value depends on the loop: two Yoyo loops finish back at the start value.
void TweenBase::ForceComplete() {
    if (!Active() || !target.Alive() || !Begin()) {
        return;
    }
    int loop = loops > 0 ? loops - 1 : lastLoop;
    Apply(Eased(1.f, loop), loop);
    complete = true;
    if (onComplete) {
        onComplete();
    }
}

// started stays true, so the next pass reuses the captured start value and does not raise onStart
// again. A tween that never began has changed nothing and is skipped.
void TweenBase::Rewind() {
    if (started && !killed && target.Alive()) {
        complete = false;
        lastLoop = 0;
        Apply(Eased(0.f, 0), 0);
    }
}

bool TweenBase::Animates(const void* key) const {
    // A null key matches nothing, so keyless tweens are not found by it.
    return Active() && key && target.Key() == key && target.Alive();
}

} // namespace tween_detail

bool Tween::IsActive() const {
    return state_ && state_->Active() && state_->target.Alive();
}
bool Tween::IsPlaying() const {
    return IsActive() && state_->started && !state_->paused;
}
bool Tween::IsComplete() const {
    return state_ && state_->complete;
}

Tween& Tween::SetDelay(float seconds) {
    if (state_) {
        state_->delay = std::max(0.f, seconds);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (state_) {
        state_->ease = ease;
        // Eased prefers the curve, so an old one must be cleared for the named ease to take
        // effect.
        state_->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    if (state_) {
        state_->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    return SetEase(EaseFunction([curve](float t) { return curve.Evaluate(t); }));
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        // Any negative count becomes -1 and 0 becomes 1, so loops is either -1 or at least 1.
        state_->loops = loops < 0 ? -1 : std::max(loops, 1);
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (state_) {
        state_->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (state_) {
        state_->relative = relative;
    }
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    if (state_) {
        state_->target = std::move(target);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (state_) {
        state_->onStart = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (state_) {
        state_->onUpdate = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (state_) {
        state_->onStepComplete = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state_) {
        state_->onComplete = std::move(fn);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!state_) {
        return;
    }
    // This must precede the killed flag, since ForceComplete returns at once for a killed tween.
    if (complete) {
        state_->ForceComplete();
    }
    state_->killed = true;
}

void Tween::Complete() {
    if (state_) {
        state_->ForceComplete();
    }
}

void Tween::Pause() {
    if (state_) {
        state_->paused = true;
    }
}

void Tween::Play() {
    if (state_) {
        state_->paused = false;
    }
}

float Tween::Delay() const {
    return state_ ? state_->delay : 0.f;
}
float Tween::Duration() const {
    return state_ ? state_->duration : 0.f;
}
double Tween::Elapsed() const {
    return state_ ? state_->elapsed : 0.0;
}
const void* Tween::TargetKey() const {
    return state_ ? state_->target.Key() : nullptr;
}

} // namespace engine
