#pragma once
// A tween: a value driven from its start to an end over a duration, with delay, ease, loops and
// callbacks. `Tween` is a cheap handle to shared state; the runner (TweenRunner) steps the state once
// per frame in the tween phase. A tween bound to a target stops silently once the target is destroyed,
// so its setter never touches a dead object.

#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

class AnimationCurve;
class Transform;

enum class LoopType {
    Restart,     // every loop runs from the start again
    Yoyo,        // every other loop runs backwards
    Incremental, // every loop continues from where the last one ended
};

// What a tween animates: the identity Kill/IsTweening match against and the lifetime that bounds it.
class TweenTarget {
public:
    TweenTarget() = default; // unbound: runs until it ends or is killed
    TweenTarget(const Object* object);
    TweenTarget(const Transform& transform); // keyed by the transform, alive as long as its object
    TweenTarget(const Transform* transform);
    template <class T> TweenTarget(const Ref<T>& ref) {
        if (const T* p = ref.Get()) {
            *this = TweenTarget(static_cast<const Object*>(p));
        } else {
            bound_ = true; // an empty reference: the tween never runs
        }
    }
    // A custom key (for instance a widget's sub-part) bounded by an object's lifetime.
    TweenTarget(const void* key, const Object* lifetime);

    const void* Key() const { return key_; }
    bool IsBound() const { return bound_; }
    bool Alive() const { return !bound_ || life_.IsAlive(); }

    // The key Kill/IsTweening use for an object: the address of the whole object.
    static const void* KeyOf(const Object* object);

private:
    const void* key_ = nullptr;
    Ref<const Object> life_;
    bool bound_ = false;
};

namespace tween_detail {

class TweenBase {
public:
    TweenBase() = default;
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // Settings.
    float delay = 0;
    float duration = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    Ease ease = Ease::OutQuad;
    EaseFunction curve; // overrides ease when set
    TweenTarget target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    // State.
    double elapsed = 0; // seconds since the tween was placed, delay included
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool nested = false; // owned by a sequence, not stepped by the runner
    int lastLoop = 0;

    bool Active() const { return !complete && !killed; }
    // Seconds from placement to the end (delay + all loops); infinite for endless loops.
    double TotalLength() const;
    // Moves the tween to time t since placement, firing the callbacks that are due.
    void GoTo(double t);
    // Jumps to the end of the tween (the end of the current loop for endless ones) and completes it.
    void ForceComplete();
    // Puts a started tween back at its start value (a sequence rewinding for its next loop).
    void Rewind();
    // Whether this tween or one nested in it animates the key.
    virtual bool Animates(const void* key) const;
    // Kills this tween's nested tweens that animate the key; returns how many.
    virtual int KillNested(const void* /*key*/, bool /*completeFirst*/) { return 0; }

protected:
    // Reads the start values when the tween begins (after its delay).
    virtual void Capture() {}
    // Applies eased progress within the given loop.
    virtual void Apply(float eased, int loop) = 0;
    // Sequences play their loops forwards only.
    virtual bool PlaysBackwards() const { return true; }

private:
    float Eased(float p, int loop) const;
    bool Begin(); // false when a callback killed the tween
};

} // namespace tween_detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<tween_detail::TweenBase> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    // Neither finished nor killed (nor stopped by its target's death).
    bool IsActive() const;
    // Active, past its delay and not paused.
    bool IsPlaying() const;
    bool IsComplete() const;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction curve);
    // An authored curve over [0, 1] (copied).
    Tween& SetEase(const AnimationCurve& curve);
    // loops -1 repeats endlessly.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time (keeps playing while the game's time is stopped).
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(TweenTarget target);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // After every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Stops the tween where it is; with complete, first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    float Delay() const;
    // One loop, without the delay.
    float Duration() const;
    double Elapsed() const;
    const void* TargetKey() const;

    const std::shared_ptr<tween_detail::TweenBase>& State() const { return state_; }

protected:
    std::shared_ptr<tween_detail::TweenBase> state_;
};

} // namespace engine
