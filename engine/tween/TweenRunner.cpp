/*
 * Keeps the list of running tweens and moves each one on by the frame's time. Tweens enter through
 * Add and advance in OnTweens. Killing only sets a flag; finished, killed and nested entries leave
 * the list at the end of a step. While a step runs, new tweens wait in added_, so tweens_ doesn't
 * grow or move under the loop; queries and kills therefore look at both lists.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Of(Engine& engine) {
    if (auto* runner = engine.GetSystem<TweenRunner>()) {
        return *runner;
    }
    // Adding a system here could happen while the engine walks its systems, so it is not done; the
    // idle runner belongs to this engine, like everything else of its run.
    struct Idle {
        TweenRunner runner;
        bool reported = false;
    };
    Idle& idle = engine.Local<Idle>();
    // The flag lives beside the idle runner, so the error appears once per engine rather than on
    // each call.
    if (!idle.reported) {
        idle.reported = true;
        Log::Error("No tween runner was added to the engine; tweens will not run");
    }
    return idle.runner;
}

Tween TweenRunner::Add(std::shared_ptr<tween_detail::TweenBase> tween) {
    if (!tween) {
        return {};
    }
    (stepping_ ? added_ : tweens_).push_back(tween);
    return Tween(std::move(tween));
}

Sequence TweenRunner::NewSequence() {
    auto seq = std::make_shared<tween_detail::SequenceTween>();
    // The list and the returned handle share one sequence, so steps added through the handle reach
    // the one being run.
    Add(seq);
    return Sequence(std::move(seq));
}

void TweenRunner::OnTweens(Engine& engine, float dt) {
    float unscaledDt = engine.time().unscaledDeltaTime;
    stepping_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<tween_detail::TweenBase> t = tweens_[i]; // callbacks may drop other handles
        // A nested tween is driven by its sequence and would advance twice if stepped here. A
        // paused one is skipped but stays in the list, since the erase below doesn't test paused.
        if (t->nested || !t->Active() || t->paused) {
            continue;
        }
        t->elapsed += t->unscaled ? unscaledDt : dt;
        t->GoTo(t->elapsed);
    }
    stepping_ = false;
    // Erasing waits until the loop is over because the loop works by index. The new tweens are
    // appended afterwards and first move on the next call.
    std::erase_if(tweens_, [](const auto& t) { return t->nested || !t->Active(); });
    for (auto& t : added_) {
        tweens_.push_back(std::move(t));
    }
    added_.clear();
}

int TweenRunner::KillKey(const void* key, bool complete) {
    if (!key) {
        return 0;
    }
    int n = 0;
    auto killIn = [&](std::vector<std::shared_ptr<tween_detail::TweenBase>>& list) {
        // Only tweens that exist now: OnComplete may start new ones on the same target.
        size_t count = list.size();
        for (size_t i = 0; i < count && i < list.size(); ++i) {
            // The copied pointer keeps the tween alive, and the index stays valid, if a completion
            // callback adds to this list and makes it reallocate.
            std::shared_ptr<tween_detail::TweenBase> t = list[i];
            if (t->nested || !t->Active()) {
                continue;
            }
            if (t->target.Key() == key) {
                if (complete) {
                    t->ForceComplete();
                }
                // Set after ForceComplete, so the jump to the end happens while the tween is still
                // active.
                t->killed = true;
                ++n;
            } else {
                // The outer tween has another target, so it keeps running and only its matching
                // children are stopped. When the outer one matches, it counts as one, however many
                // children it has.
                n += t->KillNested(key, complete);
            }
        }
    };
    killIn(tweens_);
    killIn(added_);
    return n;
}

void TweenRunner::KillAll(bool complete) {
    // Working on a copy of both lists means tweens started by completion callbacks are not killed.
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all) {
        if (t->nested || !t->Active()) {
            continue;
        }
        if (complete) {
            t->ForceComplete();
        }
        t->killed = true;
    }
}

bool TweenRunner::IsTweeningKey(const void* key) const {
    auto in = [key](const auto& list) {
        return std::any_of(list.begin(), list.end(), [key](const auto& t) {
            // The target is tested too, so a tween whose object has died isn't reported even while
            // it is still listed.
            return !t->nested && t->Active() && t->target.Alive() && t->Animates(key);
        });
    };
    return key && (in(tweens_) || in(added_));
}

size_t TweenRunner::ActiveCount() const {
    auto count = [](const auto& list) {
        return static_cast<size_t>(
            std::count_if(list.begin(), list.end(), [](const auto& t) { return !t->nested && t->Active(); }));
    };
    return count(tweens_) + count(added_);
}

} // namespace engine
