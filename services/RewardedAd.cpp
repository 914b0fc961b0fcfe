#include "services/RewardedAd.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Orb {

namespace {
struct Installed {
    std::shared_ptr<IRewardedAd> Ads;
    PlatformRewardedAd Platform;
};
} // namespace

bool PlatformRewardedAd::IsLoaded() const {
    const auto& Ads = engine::Platform::Get().ads;
    return Ads && Ads->IsReady(engine::AdKind::Rewarded);
}

void PlatformRewardedAd::Show(const std::string& Placement, Callback Done) {
    const auto Ads = engine::Platform::Get().ads;
    if (!Ads || !Ads->IsReady(engine::AdKind::Rewarded)) {
        Done(ERewardedAdResult::FAILED);
        return;
    }
    // The SDK may report more than once (a failure after display); the caller hears one outcome.
    struct Outcome {
        Callback Done;
        bool bRewarded = false;
        void Finish(ERewardedAdResult R) {
            if (Callback C = std::move(Done)) {
                Done = nullptr;
                C(R);
            }
        }
    };
    auto State = std::make_shared<Outcome>();
    State->Done = std::move(Done);
    engine::AdShowCallbacks Callbacks;
    Callbacks.onRewardReceived = [State] { State->bRewarded = true; };
    Callbacks.onHidden = [State] {
        State->Finish(State->bRewarded ? ERewardedAdResult::FINISHED : ERewardedAdResult::DISMISSED);
    };
    Callbacks.onDisplayFailed = [State, Placement](const engine::AdError& Error) {
        engine::Log::Warning("Ad is loaded, but cannot be shown!", Placement + " " + Error.name);
        State->Finish(ERewardedAdResult::FAILED);
    };
    Ads->Show(engine::AdKind::Rewarded, std::move(Callbacks));
}

IRewardedAd& RewardedAds() {
    Installed& Slot = engine::PerEngine<Installed>();
    return Slot.Ads ? *Slot.Ads : static_cast<IRewardedAd&>(Slot.Platform);
}

void InstallRewardedAds(std::shared_ptr<IRewardedAd> Ads) {
    engine::PerEngine<Installed>().Ads = std::move(Ads);
}

} // namespace Orb
