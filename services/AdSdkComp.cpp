/*
 * Drives the platform's ad service and passes its callbacks on as events. Init fetches the
 * service, and once that reports itself initialized both kinds of ad are loaded; a failed load
 * schedules another try, and a closed or failed show loads the next ad. ShowedInfo links the
 * callbacks of a rewarded show: it is set on load and on display and cleared once an outcome is
 * known, which lets onHidden tell whether one was already reported. The service callbacks test
 * their SelfRef first, as they can arrive after the component is gone.
 */
#include "services/AdSdkComp.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Orb {

namespace {
constexpr const char* kRewardedUnit = "rewarded";
constexpr float kImitatedLoadSeconds = 2.f;
} // namespace

void AdSdkComp::Init() {
    sdk_ = engine::Platform::Get().ads;
    // On a platform without an ads service sdk_ stays null: IsReady is then false and the show
    // methods do nothing.
    if (!sdk_) {
        return;
    }
    auto self = SelfRef<AdSdkComp>();
    sdk_->Initialize([self] {
        if (self) {
            self->OnSdkInitialized();
        }
    });
}

void AdSdkComp::OnSdkInitialized() {
    // A repeated report of initialization would otherwise start a second set of loads, each with
    // its own retries.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    engine::Log::Info("Ads SDK initialized");
    sdk_->SetUserConsent(true);
    sdk_->SetVerboseLogging(false);
    LoadRewarded();
    LoadInterstitial();
}

void AdSdkComp::LoadRewarded() {
    if (!sdk_) {
        return;
    }
    auto self = SelfRef<AdSdkComp>();
    sdk_->Load(engine::AdKind::Rewarded, [self](bool loaded, const engine::AdError&) {
        if (!self) {
            return;
        }
        if (loaded) {
            // Set as early as the load, so a reward counts as earned even if no display callback
            // came before it.
            self->ShowedInfo = FAdInfo{kRewardedUnit};
            self->onAdLoadedEvent.Invoke(true);
        } else {
            self->ScheduleLoad(true);
        }
    });
}

void AdSdkComp::LoadInterstitial() {
    if (!sdk_) {
        return;
    }
    auto self = SelfRef<AdSdkComp>();
    sdk_->Load(engine::AdKind::Interstitial, [self](bool loaded, const engine::AdError&) {
        if (!self) {
            return;
        }
        if (loaded) {
            self->onAdLoadedEvent.Invoke(false);
        } else {
            self->ScheduleLoad(false);
            engine::Log::Warning("OnInterstitialFailedEvent");
        }
    });
}

void AdSdkComp::ScheduleLoad(bool bRewarded) {
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine frame. Captures would live in the temporary lambda, which is gone by the time the
    // wait ends.
    StartRoutine([](AdSdkComp* self, bool rewarded) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(kReloadSeconds);
        if (rewarded) {
            self->LoadRewarded();
        } else {
            self->LoadInterstitial();
        }
    }(this, bRewarded));
}

bool AdSdkComp::IsReady(bool bIsRewarded) const {
    return sdk_ && sdk_->IsReady(bIsRewarded ? engine::AdKind::Rewarded : engine::AdKind::Interstitial);
}

void AdSdkComp::ShowRewarded() {
    if (!IsReady(true)) {
        return;
    }
    auto self = SelfRef<AdSdkComp>();
    engine::AdShowCallbacks callbacks;
    callbacks.onDisplayed = [self] {
        if (self) {
            self->ShowedInfo = FAdInfo{kRewardedUnit};
        }
    };
    callbacks.onDisplayFailed = [self](const engine::AdError& error) {
        if (!self) {
            return;
        }
        // Cleared before the event goes out, because a listener may start another show at once and
        // that show sets ShowedInfo anew.
        self->ShowedInfo.reset();
        self->onErrorEvent.Invoke(error);
        self->LoadRewarded();
    };
    callbacks.onRewardReceived = [self] {
        if (!self) {
            return;
        }
        // Read before the reset, and reset before the event: onHidden then finds no ShowedInfo and
        // does not send a failed finish after the earned one.
        const bool earned = self->ShowedInfo.has_value();
        self->ShowedInfo.reset();
        self->onFinishAdsEvent.Invoke(earned);
    };
    callbacks.onHidden = [self] {
        if (!self) {
            return;
        }
        // Closed before the reward: the caller hears a failed finish before the dismissal.
        if (self->ShowedInfo) {
            self->ShowedInfo.reset();
            self->onFinishAdsEvent.Invoke(false);
        }
        self->onRewardedDismissedEvent.Invoke();
        self->LoadRewarded();
    };
    sdk_->Show(engine::AdKind::Rewarded, std::move(callbacks));
}

bool AdSdkComp::ShowInterstitial() {
    if (!IsReady(false)) {
        return false;
    }
    auto self = SelfRef<AdSdkComp>();
    engine::AdShowCallbacks callbacks;
    callbacks.onDisplayFailed = [self](const engine::AdError&) {
        if (!self) {
            return;
        }
        // A failed display also raises the dismissal, so a caller waiting for the interstitial to
        // end is released.
        self->LoadInterstitial();
        self->onInterDismissedEvent.Invoke();
        engine::Log::Warning("InterstitialFailedToDisplayEvent");
    };
    callbacks.onHidden = [self] {
        if (!self) {
            return;
        }
        self->LoadInterstitial();
        self->onInterDismissedEvent.Invoke();
    };
    sdk_->Show(engine::AdKind::Interstitial, std::move(callbacks));
    return true;
}

void AdSdkComp::CancelRewardedAd() {
    // The finish goes out before the dismissal, because AdsManager drops its caller's callbacks on
    // the dismissal and the caller would otherwise miss the false result.
    onFinishAdsEvent.Invoke(false);
    onRewardedDismissedEvent.Invoke();
    ShowedInfo.reset();
}

void AdSdkComp::ForceError() {
    onErrorEvent.Invoke(engine::AdError{kForcedErrorCode, "ForcedError"});
}

void AdSdkComp::ImitateNewAdLoad() {
    StartRoutine([](AdSdkComp* self) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(kImitatedLoadSeconds);
        self->onAdLoadedEvent.Invoke(true);
    }(this));
}

void AdSdkComp::UnsubscribeAll() {
    // Removes the listeners of every subscriber, including the handlers AdsManager connected in
    // its Init.
    onFinishAdsEvent.Clear();
    onErrorEvent.Clear();
    onRewardedDismissedEvent.Clear();
    onInterDismissedEvent.Clear();
    onAdLoadedEvent.Clear();
}

void AdSdkComp::OnDestroy() {
    UnsubscribeAll();
    sdk_.reset();
}

} // namespace Orb
