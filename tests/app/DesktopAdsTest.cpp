// The desktop's test ad network inside the running game: the full-screen ad with its countdown and
// close button, pressed like a player would; a fill rate of 0; and every show failing, which brings
// up the ad error panel over the lobby. The ad and the panel are drawn offscreen and saved as PNGs
// (ORB_KEEP_SCREENSHOT=prefix keeps them).

#include "app/DesktopAdsService.h"
#include "app/SdlFrontEnd.h"
#include "app/TestAdOverlay.h"
#include "core/game/OrbGameInstance.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "services/AdsManager.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/AdErrorPanel.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DesktopAdsTest : public Orb::test::WorldFixture {
protected:
    // The game up to the lobby with the desktop ad network of the given settings.
    void StartWith(app::DesktopAdsSettings settings) {
        service = std::make_shared<app::DesktopAdsService>(eng(), settings);
        eng().platform().ads = service;
        world().StartGame();
        ASSERT_TRUE(Orb::test::ReachLobby(world()));
        ads = Orb::OrbGameInstance::I()->Ads.Get();
        ASSERT_NE(ads, nullptr);
        Orb::OrbGameInstance::UpdateStats("TotalBattles", 10, true);
    }
    bool Show(const std::string& placement, bool rewarded) {
        return ads->TryShowAd([this](bool ok) { calls.push_back(ok ? "finish:true" : "finish:false"); },
                              [this] { calls.push_back("dismissed"); }, placement, rewarded);
    }
    app::TestAdOverlay* Overlay() const { return service->Overlay(); }
    void Shoot(const std::string& name) {
        app::SdlFrontEndConfig config;
        config.offscreen = true;
        app::SdlFrontEnd front(config);
        ASSERT_TRUE(front.Ok()) << front.Error();
        const fs::path shot = dir.path() / (name + ".png");
        engine::InputFrame ignored;
        ASSERT_TRUE(front.Poll(eng(), ignored)); // tells the engine the screen's size
        world().Step();
        ASSERT_TRUE(front.Present(eng(), shot));
        EXPECT_TRUE(fs::exists(shot));
        if (const char* keep = std::getenv("ORB_KEEP_SCREENSHOT")) {
            fs::copy_file(shot, std::string(keep) + "." + name + ".png",
                          fs::copy_options::overwrite_existing);
        }
    }

    Orb::test::TempDir dir{"orb-ads-shot"};
    std::shared_ptr<app::DesktopAdsService> service;
    Orb::AdsManager* ads = nullptr;
    std::vector<std::string> calls;
};

TEST_F(DesktopAdsTest, ARewardedAdWatchedToTheEndPaysAndASkippedOneDoesNot) {
    StartWith({});
    ASSERT_TRUE(world().StepUntil([this] { return ads->HasLoadedAd(true); }, 5));

    ASSERT_TRUE(Show("double_combat_reward", true));
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->Countdown->text, "Reward in 5 s");
    world().StepSeconds(2);
    Shoot("test_ad");
    world().StepSeconds(3.1);
    EXPECT_TRUE(Overlay()->RewardGiven());
    EXPECT_EQ(Overlay()->CloseLabel->text, "CLOSE");
    EXPECT_EQ(calls, (std::vector<std::string>{"finish:true"})); // earned at the end of the countdown
    ASSERT_TRUE(world().ClickButton(&Overlay()->CloseButton->gameObject()));
    EXPECT_EQ(calls, (std::vector<std::string>{"finish:true", "dismissed"}));
    world().Step();
    EXPECT_EQ(Overlay(), nullptr);

    calls.clear();
    ASSERT_TRUE(world().StepUntil([this] { return ads->HasLoadedAd(true); }, 5)); // loaded again
    ASSERT_TRUE(Show("revive", true));
    world().StepSeconds(1);
    ASSERT_TRUE(world().ClickButton(&Overlay()->CloseButton->gameObject())); // skip
    EXPECT_EQ(calls, (std::vector<std::string>{"finish:false", "dismissed"}));
}

TEST_F(DesktopAdsTest, AnInterstitialCanOnlyBeClosedOnceItsTimeIsUp) {
    StartWith({});
    ASSERT_TRUE(world().StepUntil([this] { return ads->HasLoadedAd(false); }, 5));
    ASSERT_TRUE(Show("inter", false));
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(Overlay()->CloseButton->gameObject().ActiveSelf());
    world().StepSeconds(3.1);
    ASSERT_TRUE(world().ClickButton(&Overlay()->CloseButton->gameObject()));
    EXPECT_EQ(calls, (std::vector<std::string>{"dismissed"}));
    EXPECT_EQ(ads->IntersDismissedAmount, 1);
}

TEST_F(DesktopAdsTest, WithoutFillNoAdIsEverReady) {
    app::DesktopAdsSettings settings;
    settings.fillRate = 0;
    StartWith(settings);
    world().StepSeconds(8); // several loads and retries
    EXPECT_FALSE(ads->HasLoadedAd(true));
    EXPECT_FALSE(Show("revive", true));
    EXPECT_TRUE(calls.empty());
}

TEST_F(DesktopAdsTest, FailingShowsBringUpTheErrorPanelAndClosingItGivesTheAdUp) {
    app::DesktopAdsSettings settings;
    settings.failShows = true;
    StartWith(settings);
    ASSERT_TRUE(world().StepUntil([this] { return ads->HasLoadedAd(true); }, 5));
    ASSERT_TRUE(Show("speed_up", true));
    ASSERT_TRUE(
        world().StepUntil([this] { return eng().FindObjectOfType<Orb::AdErrorPanel>() != nullptr; }, 3));
    world().StepSeconds(0.6);
    Shoot("ad_error_panel");
    // A new video loads and the panel retries by itself; that one fails too, so it is asked again.
    ASSERT_TRUE(world().StepUntil(
        [this] {
            auto* panel = eng().FindObjectOfType<Orb::AdErrorPanel>();
            return panel && !panel->IsShowing() && panel->CloseButton;
        },
        5));
    EXPECT_TRUE(calls.empty());
    Orb::AdErrorPanel* panel = eng().FindObjectOfType<Orb::AdErrorPanel>();
    ASSERT_TRUE(world().ClickButton(&panel->CloseButton->gameObject()));
    EXPECT_EQ(calls, (std::vector<std::string>{"finish:false", "dismissed"}));
}

} // namespace
