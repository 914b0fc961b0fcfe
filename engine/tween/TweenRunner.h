#pragma once
// Steps every running tween once per frame in the engine's tween phase, on scaled frame time (or
// unscaled for tweens that ask). Tweens made while the runner steps start on the next frame. The
// front end and test fixtures add one runner: engine::AddFrameSystems(eng).

#include "engine/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class TweenRunner final : public EngineSystem {
public:
    TweenRunner() = default;
    ~TweenRunner() override;

    // The engine's runner. Without one the error is logged and tweens go to an idle runner that
    // never steps them.
    static TweenRunner& Of(Engine& engine);

    void OnTweens(Engine& engine, float dt) override;

    // Starts running a tween made by one of the tween factories.
    Tween Add(std::shared_ptr<tween_detail::TweenBase> tween);
    Sequence NewSequence();

    // Stops the tweens of a target (nested ones inside sequences too); with complete they first
    // jump to their ends. Returns how many were stopped.
    int Kill(const Object* target, bool complete = false) {
        return KillKey(TweenTarget::KeyOf(target), complete);
    }
    int Kill(const Transform& target, bool complete = false) { return KillKey(&target, complete); }
    int Kill(const void* key, bool complete = false) { return KillKey(key, complete); }
    void KillAll(bool complete = false);

    bool IsTweening(const Object* target) const { return IsTweeningKey(TweenTarget::KeyOf(target)); }
    bool IsTweening(const Transform& target) const { return IsTweeningKey(&target); }
    bool IsTweening(const void* key) const { return IsTweeningKey(key); }

    // Running top-level tweens and sequences.
    size_t ActiveCount() const;

private:
    int KillKey(const void* key, bool complete);
    bool IsTweeningKey(const void* key) const;

    std::vector<std::shared_ptr<tween_detail::TweenBase>> tweens_;
    std::vector<std::shared_ptr<tween_detail::TweenBase>> added_; // made while stepping
    bool stepping_ = false;
};

} // namespace engine
