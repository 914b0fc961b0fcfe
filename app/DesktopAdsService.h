#pragma once
// The desktop's ad network: behaves like a mediation SDK so the game's ad paths can be played and
// tested. A load answers after a short wait, filled with the set fill rate (else "NoFill"); a show
// puts a full-screen test ad over everything, drawn with the engine's widgets: a countdown, then the
// reward (rewarded ads) and a close button. A rewarded ad can be skipped before the countdown ends,
// which loses the reward. With failShows every show fails to display, as a broken SDK would.
//
//   eng.platform().ads = std::make_shared<app::DesktopAdsService>(eng, app::DesktopAdsSettings{0.5f});

#include "engine/core/Random.h"
#include "engine/object/Ref.h"
#include "engine/platform/IAdsService.h"

#include <array>
#include <memory>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

struct DesktopAdsSettings {
    float fillRate = 1;     // share of loads that get an ad, 0..1
    bool failShows = false; // every show reports a display failure
    float loadSeconds = 1;  // unscaled seconds until a load answers
    float rewardedSeconds = 5;
    float interstitialSeconds = 3;
};

class TestAdOverlay;

class DesktopAdsService final : public engine::IAdsService,
                                public std::enable_shared_from_this<DesktopAdsService> {
public:
    static constexpr int kNoFillCode = 204;
    static constexpr int kDisplayFailedCode = -4205;
    static constexpr int kNotReadyCode = -24;

    DesktopAdsService(engine::Engine& eng, DesktopAdsSettings settings);

    void Initialize(std::function<void()> onInitialized) override;
    void SetUserConsent(bool consent) override { consent_ = consent; }
    void SetVerboseLogging(bool verbose) override { verbose_ = verbose; }
    void Load(engine::AdKind kind, std::function<void(bool, const engine::AdError&)> onDone) override;
    bool IsReady(engine::AdKind kind) const override;
    void Show(engine::AdKind kind, engine::AdShowCallbacks callbacks) override;

    const DesktopAdsSettings& Settings() const { return settings_; }
    // The test ad on screen, or null.
    TestAdOverlay* Overlay() const;

private:
    static size_t Slot(engine::AdKind kind) { return kind == engine::AdKind::Rewarded ? 0 : 1; }

    engine::Engine& eng_;
    DesktopAdsSettings settings_;
    engine::Random random_;
    std::array<bool, 2> ready_{false, false};
    std::array<bool, 2> loading_{false, false};
    engine::Ref<TestAdOverlay> overlay_;
    bool consent_ = false;
    bool verbose_ = false;
};

} // namespace app
