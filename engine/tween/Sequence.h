#pragma once
// A timeline of tweens and callbacks played as one tween. Tweens placed in a sequence are owned and
// stepped by it (the runner no longer steps them on their own); a nested tween reads its start value
// when the sequence reaches it. Sequences loop forwards only (Yoyo plays as Restart).

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace tween_detail {

class SequenceTween final : public TweenBase {
public:
    SequenceTween() { ease = Ease::Linear; }

    // Places a tween at time `at` (seconds from the sequence's start). False when it cannot be placed.
    bool Insert(double at, std::shared_ptr<TweenBase> tween);
    void InsertCallback(double at, std::function<void()> fn);
    void ExtendTo(double end) { duration = std::max(duration, static_cast<float>(end)); }
    double lastAppendAt = 0;

    bool Animates(const void* key) const override;
    int KillNested(const void* key, bool completeFirst) override;

protected:
    void Apply(float eased, int loop) override;
    bool PlaysBackwards() const override { return false; }

private:
    void PlayTo(double now);
    struct Entry {
        double at;
        std::shared_ptr<TweenBase> tween; // empty for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Entry> entries_; // ordered by `at`, then by insertion
    int currentLoop_ = 0;
};

} // namespace tween_detail

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<tween_detail::SequenceTween> state);

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last appended (or joined) tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    tween_detail::SequenceTween* Seq() const;
};

} // namespace engine
