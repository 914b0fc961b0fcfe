/*
 * Simulates an ad network with one slot for rewarded ads and one for the other kind. A load marks
 * its slot ready or reports no fill, and a show uses up that mark and puts up an overlay or a
 * failure. Waits run as unscaled tweens; without a tween runner, or with no load time set, the
 * callback runs before Load or Show returns.
 */
#include "app/DesktopAdsService.h"

#include "app/TestAdOverlay.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace app {

namespace {
// A display failure is reported a moment later, as an SDK reports it from its own screen.
constexpr float kFailureDelaySeconds = 0.2f;
} // namespace

DesktopAdsService::DesktopAdsService(engine::Engine& eng, DesktopAdsSettings settings)
    : eng_(eng), settings_(settings), random_(eng.random().GetSeed() ^ 0xad5ad5ad5ull) {
    settings_.fillRate = std::clamp(settings_.fillRate, 0.f, 1.f);
}

void DesktopAdsService::Initialize(std::function<void()> onInitialized) {
    engine::Log::Info("Desktop test ads: fill " + std::to_string(settings_.fillRate) +
                      (settings_.failShows ? ", every show fails" : ""));
    if (onInitialized) {
        onInitialized();
    }
}

bool DesktopAdsService::IsReady(engine::AdKind kind) const {
    return ready_[Slot(kind)];
}

TestAdOverlay* DesktopAdsService::Overlay() const {
    return overlay_.Get();
}

void DesktopAdsService::Load(engine::AdKind kind, std::function<void(bool, const engine::AdError&)> onDone) {
    const size_t slot = Slot(kind);
    if (ready_[slot]) {
        if (onDone) {
            onDone(true, {});
        }
        return;
    }
    // The answer may come after the service is gone; then it is dropped and onDone is not called.
    // The service must be owned by a shared_ptr, or even an immediate answer finds nothing to
    // lock.
    std::weak_ptr<DesktopAdsService> weak = weak_from_this();
    auto answer = [weak, slot, onDone = std::move(onDone)] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        self->loading_[slot] = false;
        const float fill = self->settings_.fillRate;
        // Rates of 1 and 0 are settled without a draw. At 0.5 a roll of 0.3 fills the slot and 0.7
        // does not.
        const bool filled = fill >= 1.f || (fill > 0.f && self->random_.Value() < fill);
        self->ready_[slot] = filled;
        if (onDone) {
            onDone(filled, filled ? engine::AdError{} : engine::AdError{kNoFillCode, "NoFill"});
        }
    };
    loading_[slot] = true;
    if (!eng_.GetSystem<engine::TweenRunner>() || settings_.loadSeconds <= 0) {
        answer();
        return;
    }
    engine::tween::DelayedCall(settings_.loadSeconds, std::move(answer)).SetUnscaled();
}

void DesktopAdsService::Show(engine::AdKind kind, engine::AdShowCallbacks callbacks) {
    const size_t slot = Slot(kind);
    // A refused show leaves the slot's ready mark as it was.
    if (!ready_[slot] || overlay_) {
        if (callbacks.onDisplayFailed) {
            callbacks.onDisplayFailed({kNotReadyCode, overlay_ ? "AdAlreadyShowing" : "AdNotReady"});
        }
        return;
    }
    ready_[slot] = false; // a shown ad is used up
    if (settings_.failShows) {
        auto fail = [failed = std::move(callbacks.onDisplayFailed)] {
            if (failed) {
                failed({kDisplayFailedCode, "DisplayFailed"});
            }
        };
        if (eng_.GetSystem<engine::TweenRunner>()) {
            engine::tween::DelayedCall(kFailureDelaySeconds, std::move(fail)).SetUnscaled();
        } else {
            fail();
        }
        return;
    }
    // Copied first, because the callbacks are moved into the overlay on the way to this call.
    auto displayed = callbacks.onDisplayed;
    const float seconds =
        kind == engine::AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    overlay_ = engine::MakeRef(TestAdOverlay::Create(kind, seconds, std::move(callbacks)));
    if (displayed) {
        displayed();
    }
}

} // namespace app
