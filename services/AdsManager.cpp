/*
 * Carries one ad request at a time from the caller to the SDK and back. ShowAd notes the request
 * in AnalyticsInfo, a rewarded one waits for the connectivity check, and OnPingComplete starts the
 * ad; the SDK's events then report, count and clear it. Init must come first, since it provides
 * the SDK component and connects the handlers. The manager's own connections last until it is
 * destroyed, while a caller's last for one request.
 */
#include "services/AdsManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "services/AdSdkComp.h"
#include "services/ServerConnection.h"

namespace Orb {

void AdsManager::Init(Orb::Analytics* analytics) {
    Analytics = engine::MakeRef(analytics);
    // A Ping or Sdk set beforehand is kept, which is how a test puts in its own.
    if (!Ping) {
        Ping = &Lumo::ServerConnection::Ping;
    }
    if (!Sdk) {
        Sdk = engine::MakeRef(gameObject().AddComponent<AdSdkComp>());
    }
    auto self = SelfRef<AdsManager>();
    // Drops the connections of an earlier Init, so an event is not handled twice.
    sdkConnections_.clear();
    sdkConnections_.push_back(Sdk->onFinishAdsEvent.Add([self](bool ok) {
        if (self) {
            self->OnFinishAds(ok);
        }
    }));
    sdkConnections_.push_back(Sdk->onAdLoadedEvent.Add([self](bool rewarded) {
        if (self) {
            self->OnAdLoaded(rewarded);
        }
    }));
    sdkConnections_.push_back(Sdk->onInterDismissedEvent.Add([self] {
        if (self) {
            self->OnInterDismissed();
        }
    }));
    sdkConnections_.push_back(Sdk->onErrorEvent.Add([self](const engine::AdError& error) {
        if (self) {
            self->OnError(error);
        }
    }));
    // Lets the first interstitial come without a wait: with a cooldown of 30 this is -30, and at
    // 0.5 s the 30.5 s passed are already enough.
    LastInterShown = -static_cast<double>(CooldownBetweenInterstitials);
    IntersDismissedAmount = engine().prefs().GetInt(IntersDismissedAmountKey, 0);
    // Last, so that the handlers are connected and the counters loaded before the SDK can raise
    // anything.
    Sdk->Init();
}

void AdsManager::OnDestroy() {
    sdkConnections_.clear();
    callerConnections_.clear();
}

double AdsManager::Now() const {
    return engine().time().unscaledTime;
}

bool AdsManager::InterAllowedToShow() const {
    if (AdsFreeCheck && AdsFreeCheck()) {
        return false;
    }
    // The cooldown must be exceeded, not just reached: after an ad that ended at 100 with a
    // cooldown of 30, 130 is still refused.
    return Now() - LastInterShown > CooldownBetweenInterstitials;
}

bool AdsManager::AdIsReady(bool bIsRewarded) const {
    // Being ads-free or within the cooldown holds back interstitials only; rewarded ads are the
    // player's choice.
    if (!bIsRewarded && !InterAllowedToShow()) {
        return false;
    }
    return Sdk && Sdk->IsReady(bIsRewarded);
}

bool AdsManager::HasLoadedAd(bool bIsRewarded) const {
    return AdIsReady(bIsRewarded);
}

void AdsManager::DropCallerCallbacks() {
    callerConnections_.clear();
}

bool AdsManager::TryShowAd(FinishCallback OnFinishAds, DismissCallback OnAdDismissed,
                           const std::string& Placement, bool bRewarded) {
    // On false nothing has changed: the new callbacks will not be called, and an older request
    // keeps its own.
    if (!AdIsReady(bRewarded)) {
        return false;
    }
    // One request at a time: a caller still waiting on an older one hears nothing more of it.
    DropCallerCallbacks();
    errorRetried_ = false;
    auto self = SelfRef<AdsManager>();
    if (bRewarded) {
        if (OnFinishAds) {
            callerConnections_.push_back(Sdk->onFinishAdsEvent.Add(std::move(OnFinishAds)));
        }
        // Connected even when the caller gave no dismissal callback, because this handler also
        // releases the request's connections.
        callerConnections_.push_back(
            Sdk->onRewardedDismissedEvent.Add([self, dismissed = std::move(OnAdDismissed)] {
                if (dismissed) {
                    dismissed();
                }
                if (self) {
                    self->DropCallerCallbacks(); // the dismissal is the request's last word
                }
            }));
    } else {
        // An interstitial reports only its dismissal; OnFinishAds is not connected for it.
        callerConnections_.push_back(
            Sdk->onInterDismissedEvent.Add([self, dismissed = std::move(OnAdDismissed)] {
                if (dismissed) {
                    dismissed();
                }
                if (self) {
                    self->DropCallerCallbacks();
                }
            }));
    }
    // The callbacks have to be connected by now, since the request can fail before ShowAd returns.
    ShowAd(bRewarded, Placement);
    return true;
}

void AdsManager::Subscribe(FinishCallback /*OnFinishAds*/, DismissCallback /*OnAdCancelled*/,
                           bool toSubscribe) {
    // TryShowAd does the connecting, so a call with true changes nothing.
    if (!toSubscribe) {
        DropCallerCallbacks();
    }
}

void AdsManager::Subscribe(DismissCallback /*OnInterDismissed*/, bool toSubscribe) {
    if (!toSubscribe) {
        DropCallerCallbacks();
    }
}

void AdsManager::ShowInterstitial() {
    if (AdIsReady(false)) {
        ShowAd(false, "inter");
    }
}

void AdsManager::ResetIntersWatched() {
    IntersDismissedAmount = 0;
    engine().prefs().SetInt(IntersDismissedAmountKey, 0);
}

void AdsManager::ShowAd(bool bIsRewarded, const std::string& Placement) {
    if (!bIsRewarded && !InterAllowedToShow()) {
        OnInterDismissed();
        return;
    }
    AnalyticsInfo = Orb::AnalyticsInfo{Placement, bIsRewarded, false};
    // Numbers the requests so that a late answer can be told apart: if request 2 starts while the
    // check of request 1 runs, the answer to 1 no longer matches and is ignored. Interstitials
    // take a number too, so they also outdate a running check.
    const uint64_t request = ++pingRequest_;
    if (!bIsRewarded) {
        OnPingComplete(true);
        return;
    }
    auto self = SelfRef<AdsManager>();
    auto done = [self, request](bool online) {
        // A newer request replaced this one while the check ran.
        if (self && self->pingRequest_ == request) {
            self->OnPingComplete(online);
        }
    };
    if (Ping) {
        Ping(done);
    } else {
        // Counts as offline, but the ad is still tried.
        done(false);
    }
}

void AdsManager::OnPingComplete(bool HasInternet) {
    if (!AnalyticsInfo) {
        return;
    }
    AnalyticsInfo->HasInternet = HasInternet;
    const bool rewarded = AnalyticsInfo->bIsRewarded;
    // Asked again because the ad may have gone while the check ran. The connectivity answer is
    // only recorded and does not decide whether to show.
    if (Sdk && Sdk->IsReady(rewarded)) {
        if (rewarded) {
            Sdk->ShowRewarded();
        } else {
            Sdk->ShowInterstitial();
        }
        return;
    }
    if (rewarded) {
        // The ad went away during the check: the caller sees a failed ad, and nothing follows it.
        AnalyticsInfo.reset();
        // With AnalyticsInfo already reset, the manager's own OnFinishAds returns at once: no
        // watched ad is reported and no cooldown starts, while the caller still hears false.
        if (Sdk) {
            Sdk->onFinishAdsEvent.Invoke(false);
        }
        DropCallerCallbacks();
    }
}

void AdsManager::OnFinishAds(bool /*bSuccess*/) {
    if (!AnalyticsInfo) {
        return;
    }
    if (Analytics) {
        Analytics->VideoAdWatched(AnalyticsInfo->bIsRewarded, AnalyticsInfo->Placement);
    }
    // A rewarded ad starts the cooldown as well, so an interstitial does not follow right behind
    // it.
    if (CooldownBetweenInterstitials > 0) {
        LastInterShown = Now();
    }
    AnalyticsInfo.reset();
    errorRetried_ = false;
}

void AdsManager::OnInterDismissed() {
    if (CooldownBetweenInterstitials > 0) {
        LastInterShown = Now();
    }
    // Saved at once, so the count carries over to the next start, where Init reads it.
    ++IntersDismissedAmount;
    engine().prefs().SetInt(IntersDismissedAmountKey, IntersDismissedAmount);
    if (AnalyticsInfo && Analytics) {
        Analytics->VideoAdWatched(false, AnalyticsInfo->Placement);
    }
    AnalyticsInfo.reset();
}

void AdsManager::OnAdLoaded(bool IsRewarded) {
    if (IsRewarded) {
        OnNewAdLoadedEvent.Invoke();
    }
}

void AdsManager::OnError(const engine::AdError& Error) {
    if (Analytics && AnalyticsInfo) {
        Analytics->VideoAdError(Error.name, AnalyticsInfo->Placement);
    }
    // Copied because the retry overwrites AnalyticsInfo, and the panel needs the placement too. An
    // error can also arrive with no request under way, hence the fallback.
    const std::string placement = AnalyticsInfo ? AnalyticsInfo->Placement : UnknownPlacement;
    // One immediate second try per request: an SDK that fails every show would otherwise loop.
    if (!errorRetried_ && Sdk && Sdk->IsReady(true)) {
        // Set before the retry, so a failure raised from within ShowAd finds it used up and goes
        // on to the panel.
        errorRetried_ = true;
        ShowAd(true, placement);
        return;
    }
    auto self = SelfRef<AdsManager>();
    auto onClose = [self](bool bRetry) {
        if (self) {
            self->OnAdErrorPanelDismissed(bRetry);
        }
    };
    if (!OpenErrorPanel || !OpenErrorPanel(onClose, placement)) {
        // No screen to ask the player on: the caller must still hear the end of its ad.
        OnAdErrorPanelDismissed(false);
    }
}

void AdsManager::OnAdErrorPanelDismissed(bool bRetry) {
    if (!Sdk) {
        return;
    }
    if (bRetry && Sdk->IsReady(true)) {
        // Shown directly, without a new check. AnalyticsInfo stays for the report, and
        // errorRetried_ is left as it was, so after a used second try another failure goes
        // straight to the panel.
        Sdk->ShowRewarded();
        return;
    }
    if (bRetry) {
        // The new ad went away again before it could be shown.
        engine::Log::Warning("No rewarded ad to retry with");
    }
    errorRetried_ = false;
    // Cleared before the cancel, so a finish event raised by it would not be reported as a watched
    // ad.
    AnalyticsInfo.reset();
    Sdk->CancelRewardedAd();
}

} // namespace Orb
