#pragma once
// A thin wrapper around the platform's ad mediation SDK: starts it, keeps one rewarded and one
// interstitial ad loaded (a failed load is tried again 3 s later, without limit) and turns the SDK's
// callbacks into the game's outcome events. Everything arrives on the main thread.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/platform/IAdsService.h"

#include <memory>
#include <optional>
#include <string>

namespace Orb {

// What the SDK told us about the rewarded ad in hand.
struct FAdInfo {
    std::string AdUnit;
};

class AdSdkComp : public engine::Component {
public:
    static constexpr float kReloadSeconds = 3.f;
    static constexpr int kForcedErrorCode = -5001;

    engine::Event<bool> onFinishAdsEvent; // true: the reward is earned
    engine::Event<const engine::AdError&> onErrorEvent;
    engine::Event<> onRewardedDismissedEvent;
    engine::Event<> onInterDismissedEvent;
    engine::Event<bool> onAdLoadedEvent; // true: a rewarded ad
    std::optional<FAdInfo> ShowedInfo;

    void Init();
    bool IsReady(bool bIsRewarded) const;
    void ShowRewarded();
    bool ShowInterstitial();
    void CancelRewardedAd();
    // Banners are not used by the game; kept for the SDK's interface.
    void ShowBanner(bool /*bShow*/) {}
    void UnsubscribeAll();

    // Test hooks.
    void ForceFinishAds(bool Success) { onFinishAdsEvent.Invoke(Success); }
    void ForceFinishInters() { onInterDismissedEvent.Invoke(); }
    void ForceError();
    void ImitateNewAdLoad();

protected:
    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void LoadRewarded();
    void LoadInterstitial();
    void ScheduleLoad(bool bRewarded);

    std::shared_ptr<engine::IAdsService> sdk_;
    bool initialized_ = false;
};

} // namespace Orb
