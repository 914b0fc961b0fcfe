#pragma once
// The rewarded advertisement as the screens use it: is one loaded, and show it with one outcome.
// It goes through the game instance's ads manager (connectivity check, analytics, interstitial
// cooldown, the error panel with its retry); without one, straight to the platform's ad SDK. Tests
// install a fake per engine.

#include <functional>
#include <memory>
#include <string>

namespace Orb {

enum class ERewardedAdResult {
    FINISHED,  // watched to the end: grant the reward
    FAILED,    // none loaded, or the SDK could not show it
    DISMISSED, // closed before the reward
};

class IRewardedAd {
public:
    using Callback = std::function<void(ERewardedAdResult)>;
    virtual ~IRewardedAd() = default;
    virtual bool IsLoaded() const = 0;
    // Done is called exactly once.
    virtual void Show(const std::string& Placement, Callback Done) = 0;
};

// The current engine's platform ad SDK.
class PlatformRewardedAd final : public IRewardedAd {
public:
    bool IsLoaded() const override;
    void Show(const std::string& Placement, Callback Done) override;
};

// The ads manager's rewarded ads: TryShowAd with its finish and dismissal turned into one outcome.
class AdsManagerRewardedAd final : public IRewardedAd {
public:
    bool IsLoaded() const override;
    void Show(const std::string& Placement, Callback Done) override;
};

// The current engine's rewarded ads: the installed one, else the ads manager's when the game instance
// has one, else the platform's.
IRewardedAd& RewardedAds();
// Replaces them for the current engine (null puts the platform's back).
void InstallRewardedAds(std::shared_ptr<IRewardedAd> Ads);

} // namespace Orb
