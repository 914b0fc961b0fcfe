/*
 * Gives screens one rewarded-ad interface over two sources, the game's ads manager and the
 * platform's ad SDK. RewardedAds picks the source on every call, and an installed replacement
 * comes before both. Each Show keeps its callback in a shared state object that the source's event
 * handlers hold, so the state lives as long as an event may still arrive and the first outcome is
 * the one reported.
 */
#include "services/RewardedAd.h"

#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/AdSdkComp.h"
#include "services/AdsManager.h"

namespace Orb {

namespace {
// One per engine: the optional replacement, and the two stateless defaults that RewardedAds can
// return by reference.
struct Installed {
    std::shared_ptr<IRewardedAd> Ads;
    AdsManagerRewardedAd Manager;
    PlatformRewardedAd Platform;
};

AdsManager* Manager() {
    if (!OrbGameInstance::Exist()) {
        return nullptr;
    }
    AdsManager* Ads = OrbGameInstance::I()->Ads.Get();
    // A manager without its SDK component counts as absent, so Show can use Ads->Sdk unchecked.
    return Ads && Ads->Sdk ? Ads : nullptr;
}

// The caller hears one outcome however many of the manager's events arrive.
struct OneOutcome {
    IRewardedAd::Callback Done;
    bool bErrored = false;
    void Finish(ERewardedAdResult R) {
        // The callback is moved out and cleared before it is called, so a second event, or one
        // raised from inside the callback, finds nothing to call.
        if (IRewardedAd::Callback C = std::move(Done)) {
            Done = nullptr;
            C(R);
        }
    }
};
} // namespace

bool AdsManagerRewardedAd::IsLoaded() const {
    AdsManager* Ads = Manager();
    return Ads && Ads->HasLoadedAd(true);
}

void AdsManagerRewardedAd::Show(const std::string& Placement, Callback Done) {
    AdsManager* Ads = Manager();
    auto State = std::make_shared<OneOutcome>();
    State->Done = std::move(Done);
    if (!Ads) {
        State->Finish(ERewardedAdResult::FAILED);
        return;
    }
    // A display error reaches the caller as a failed finish once the error panel gave up.
    engine::Connection ErrorSeen =
        Ads->Sdk->onErrorEvent.Add([State](const engine::AdError&) { State->bErrored = true; });
    // Shared because both callbacks and the refusal path below must end the same error
    // subscription.
    auto Shared = std::make_shared<engine::Connection>(std::move(ErrorSeen));
    const bool bShown = Ads->TryShowAd(
        [State, Shared](bool bRewarded) {
            Shared->Disconnect();
            // An unrewarded finish is FAILED if an error was seen during this show, otherwise
            // DISMISSED.
            State->Finish(bRewarded
                              ? ERewardedAdResult::FINISHED
                              : (State->bErrored ? ERewardedAdResult::FAILED : ERewardedAdResult::DISMISSED));
        },
        [State, Shared] {
            Shared->Disconnect();
            State->Finish(ERewardedAdResult::DISMISSED);
        },
        Placement, true);
    // A refused show is reported as FAILED here; if a callback has already reported, Finish does
    // nothing.
    if (!bShown) {
        Shared->Disconnect();
        State->Finish(ERewardedAdResult::FAILED);
    }
}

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
    // The reward only sets a flag; the outcome waits until the ad is hidden, so the caller resumes
    // after it has closed.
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
    // The order matters: an installed object wins even when a manager exists, and the manager wins
    // over the bare platform. Since the choice can change once the game instance appears, callers
    // should ask again rather than keep the reference.
    if (Slot.Ads) {
        return *Slot.Ads;
    }
    if (Manager()) {
        return Slot.Manager;
    }
    return Slot.Platform;
}

void InstallRewardedAds(std::shared_ptr<IRewardedAd> Ads) {
    // Drops the slot's hold on the previous object; with null, RewardedAds goes back to choosing
    // between manager and platform.
    engine::PerEngine<Installed>().Ads = std::move(Ads);
}

} // namespace Orb
