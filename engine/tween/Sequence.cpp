/*
 * Plays a time-ordered list of tweens and callbacks as if it were one tween. The Sequence handle
 * turns calls such as Append and Join into start times, and the shared SequenceTween state stores
 * the entries and grows its duration to cover them. On each step Apply converts eased progress
 * into a time on this timeline, and PlayTo hands every entry that has been reached its own local
 * time. A change of loop first finishes the old pass and then rewinds the entries.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace tween_detail {

// Takes over a fresh tween. Its length is read once, here, so a delay or loop count changed
// afterwards does not extend the sequence.
bool SequenceTween::Insert(double at, std::shared_ptr<TweenBase> tween) {
    if (!tween || tween.get() == this) {
        return false;
    }
    if (tween->nested || tween->started || !tween->Active()) {
        Log::Warning("A tween that already runs or belongs to a sequence cannot be placed in a sequence");
        return false;
    }
    // An endless tween has infinite length, which would make the sequence's duration infinite as
    // well.
    if (tween->loops < 0) {
        Log::Warning("An endless tween placed in a sequence plays once");
        tween->loops = 1;
    }
    tween->nested = true;
    double end = at + tween->TotalLength();
    // upper_bound lands behind entries with an equal time, so entries placed at the same moment
    // play in the order they were added.
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](double v, const Entry& e) { return v < e.at; });
    entries_.insert(pos, Entry{at, std::move(tween), nullptr});
    ExtendTo(end);
    return true;
}

void SequenceTween::InsertCallback(double at, std::function<void()> fn) {
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](double v, const Entry& e) { return v < e.at; });
    entries_.insert(pos, Entry{at, nullptr, std::move(fn)});
    ExtendTo(at);
}

void SequenceTween::Apply(float eased, int loop) {
    if (loop != currentLoop_) {
        // Finish the loop that ended (its last tweens and callbacks), then put the nested tweens back
        // at their starts, latest first so the earliest one's start value wins.
        PlayTo(duration);
        currentLoop_ = loop;
        // Example: one tween moves 0 to 5 and a later one 5 to 10. Rewinding the later one sets 5,
        // then the earlier one sets 0, where the next loop must begin.
        for (auto it = entries_.rbegin(); it != entries_.rend() && !killed; ++it) {
            it->fired = false;
            if (it->tween) {
                it->tween->Rewind();
            }
        }
    }
    PlayTo(static_cast<double>(eased) * duration);
}

void SequenceTween::PlayTo(double now) {
    // Entries may be added from callbacks; index rather than iterate.
    for (size_t i = 0; i < entries_.size() && !killed; ++i) {
        // The list is sorted by time, so the first entry still ahead ends the pass. The small
        // slack admits an entry that rounding puts just past now.
        if (entries_[i].at > now + 1e-6) {
            break;
        }
        if (entries_[i].tween) {
            // The copied pointer keeps the tween alive if a callback it fires adds entries and the
            // vector reallocates.
            std::shared_ptr<TweenBase> t = entries_[i].tween;
            t->GoTo(now - entries_[i].at);
        } else if (!entries_[i].fired) {
            // Marked before the call, so a callback that steps the sequence again does not fire
            // twice; the function is copied because its entry may move.
            entries_[i].fired = true;
            if (auto fn = entries_[i].callback) {
                fn();
            }
        }
    }
}

bool SequenceTween::Animates(const void* key) const {
    if (!Active()) {
        return false;
    }
    if (TweenBase::Animates(key)) {
        return true;
    }
    return std::any_of(entries_.begin(), entries_.end(),
                       [key](const Entry& e) { return e.tween && e.tween->Animates(key); });
}

// Looks at the entries, not at this sequence's own target. A matching nested sequence counts as
// one, and its children are not searched. The other entries keep their times.
int SequenceTween::KillNested(const void* key, bool completeFirst) {
    int n = 0;
    for (auto& e : entries_) {
        if (!e.tween || !e.tween->Active()) {
            continue;
        }
        if (e.tween->target.Key() == key) {
            // Completion has to come before the killed flag, because ForceComplete ignores a
            // killed tween.
            if (completeFirst) {
                e.tween->ForceComplete();
            }
            e.tween->killed = true;
            ++n;
        } else {
            n += e.tween->KillNested(key, completeFirst);
        }
    }
    return n;
}

} // namespace tween_detail

Sequence::Sequence(std::shared_ptr<tween_detail::SequenceTween> state) : Tween(std::move(state)) {}

// The cast holds because the constructor accepts no other state type. An empty handle gives null,
// and the building methods then do nothing.
tween_detail::SequenceTween* Sequence::Seq() const {
    return static_cast<tween_detail::SequenceTween*>(state_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = Seq()) {
        // Read before Insert, which extends the duration. With 2 s and 1 s tweens appended, the
        // second starts at 2; joining a 3 s tween also starts at 2 and makes the duration 5. A
        // refused tween leaves lastAppendAt alone.
        double at = s->duration;
        if (s->Insert(at, tween.State())) {
            s->lastAppendAt = at;
        }
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = Seq()) {
        s->Insert(s->lastAppendAt, tween.State());
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* s = Seq()) {
        s->Insert(std::max(0.f, at), tween.State());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq()) {
        s->ExtendTo(s->duration + std::max(0.f, seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Seq()) {
        s->InsertCallback(s->duration, std::move(fn));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = Seq()) {
        s->InsertCallback(std::max(0.f, at), std::move(fn));
    }
    return *this;
}

} // namespace engine
