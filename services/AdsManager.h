#pragma once
// The game's one entry to advertising. Rewarded ads are watched by choice for a reward; interstitials
// are shown between activities unless the player is ads-free (bought, or still in the first battles)
// or the last full-screen ad ended within the cooldown. A rewarded ad waits for a connectivity check
// (recorded for analytics, never blocking); a rewarded ad that fails to show opens the error panel,
// which retries by itself as soon as a new ad has loaded.
//
//   ads->TryShowAd([](bool bRewarded) { ... }, [] { ... }, "revive", true); // false: none to show
//
// The caller's two callbacks belong to that one request: the finish is called once, then the
// dismissal once, and both are dropped after it (or by Subscribe(..., false) when the caller closes).

#include "core/SavedKeys.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/platform/IAdsService.h"
#include "services/Analytics.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orb {

class AdSdkComp;

struct AnalyticsInfo {
    std::string Placement;
    bool bIsRewarded = false;
    bool HasInternet = false;
};

class AdsManager : public engine::Component {
public:
    static constexpr const char* REWARDED = "rewarded";
    static constexpr const char* INTERSTITIAL = "interstitial";
    static constexpr const char* DISMISSED = "canceled";
    static constexpr const char* WATCHED = "watched";
    static constexpr int AdsSpeedUpSeconds = 1800;
    static constexpr const char* IntersDismissedAmountKey = Lumo::SavedKeys::InterstitialsDismissed;
    static constexpr const char* UnknownPlacement = "unknown";

    using FinishCallback = std::function<void(bool)>;
    using DismissCallback = std::function<void()>;
    // Answers whether the internet can be reached.
    using ConnectivityCheck = std::function<void(std::function<void(bool)>)>;
    // Opens the ad error panel with its close callback (true: retry) and the placement; false when no
    // screen can show it.
    using ErrorPanelOpener = std::function<bool(std::function<void(bool)>, const std::string&)>;

    int IntersDismissedAmount = 0;
    int IntersToWatchBeforePopupSale = 3;
    bool bAdsOn = true;
    engine::Ref<AdSdkComp> Sdk;
    std::optional<Orb::AnalyticsInfo> AnalyticsInfo;
    engine::Ref<Orb::Analytics> Analytics;
    int CooldownBetweenInterstitials = 30;
    double LastInterShown = 0; // unscaled engine seconds when the last full-screen ad ended
    engine::Event<> OnNewAdLoadedEvent;

    // Replaceable for tests and other platforms. Ping defaults to the server connection's; the game
    // instance sets the ads-free status and the error panel on the current screen before Init (without
    // them: never ads-free, and no panel, so a failed ad ends at once).
    ConnectivityCheck Ping;
    std::function<bool()> AdsFreeCheck;
    ErrorPanelOpener OpenErrorPanel;

    void Init(Orb::Analytics* analytics);
    bool TryShowAd(FinishCallback OnFinishAds, DismissCallback OnAdDismissed, const std::string& Placement,
                   bool bRewarded);
    bool HasLoadedAd(bool bIsRewarded) const;
    bool InterAllowedToShow() const;
    // With toSubscribe false, drops the callbacks TryShowAd added for the caller.
    void Subscribe(FinishCallback OnFinishAds, DismissCallback OnAdCancelled, bool toSubscribe);
    void Subscribe(DismissCallback OnInterDismissed, bool toSubscribe);
    void ShowInterstitial();
    void ResetIntersWatched();

    // The error panel's close: true when a new ad loaded while it was open.
    void OnAdErrorPanelDismissed(bool bRetry);

protected:
    void OnDestroy() override;

private:
    bool AdIsReady(bool bIsRewarded) const;
    void ShowAd(bool bIsRewarded, const std::string& Placement);
    void OnPingComplete(bool HasInternet);
    void OnFinishAds(bool bSuccess);
    void OnInterDismissed();
    void OnAdLoaded(bool IsRewarded);
    void OnError(const engine::AdError& Error);
    double Now() const;
    void DropCallerCallbacks();

    std::vector<engine::Connection> sdkConnections_;
    std::vector<engine::Connection> callerConnections_;
    uint64_t pingRequest_ = 0;
    bool errorRetried_ = false;
};

} // namespace Orb
