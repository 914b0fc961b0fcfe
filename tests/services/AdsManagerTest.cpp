// The ads manager over a scripted ad SDK: every outcome of a rewarded ad as the caller and analytics
// see it, the interstitial rules (ads-free, the new-player grace, the cooldown), and the error panel
// that retries once a new video has loaded.

#include "services/AdsManager.h"

#include "core/Configs.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/ATaskMaster.h"
#include "meta/LootBoxController.h"
#include "services/AdSdkComp.h"
#include "services/Analytics.h"
#include "services/AnalyticsSdkComp.h"
#include "services/AttributionSdkComp.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/WorldFixture.h"
#include "ui/AdErrorPanel.h"
#include "ui/UICombatEnd.h"
#include "ui/UIManager.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Orb {
namespace {

using engine::AdKind;

// An SDK driven by the test: loads wait until answered, a show waits for the test to play it.
class ScriptedAds final : public engine::IAdsService {
public:
    // A load request held together with its callback. The manager hears nothing about it until a
    // test calls Answer, so tests decide when, and whether, an ad arrives.
    struct PendingLoad {
        AdKind kind;
        std::function<void(bool, const engine::AdError&)> done;
    };
    std::vector<PendingLoad> loads;
    // Slot 0 is the rewarded ad and slot 1 the interstitial, as Index maps them. Tests also write
    // the slots directly, to make an ad appear or expire without running a load callback.
    std::array<bool, 2> ready{false, false};
    // Callbacks of the latest show. Hiding or failing an ad does not clear them, so a test that
    // checks has_value() for a later show must reset this first.
    std::optional<engine::AdShowCallbacks> showing;
    // Counts the calls to Show. A retry only replaces `showing`, so this count is what tells a
    // second show from the first.
    int shows = 0;

    void Initialize(std::function<void()> onInitialized) override { onInitialized(); }
    void SetUserConsent(bool) override {}
    void SetVerboseLogging(bool) override {}
    void Load(AdKind kind, std::function<void(bool, const engine::AdError&)> onDone) override {
        loads.push_back({kind, std::move(onDone)});
    }
    bool IsReady(AdKind kind) const override { return ready[Index(kind)]; }
    // Showing uses up the ready ad, so the next show of that kind needs another filled load or a
    // test that sets `ready` by hand.
    void Show(AdKind kind, engine::AdShowCallbacks callbacks) override {
        ready[Index(kind)] = false;
        showing = std::move(callbacks);
        ++shows;
    }

    // Answers the oldest pending load of the kind; false when none is pending.
    bool Answer(AdKind kind, bool filled) {
        for (auto it = loads.begin(); it != loads.end(); ++it) {
            if (it->kind == kind) {
                // The callback is moved out and its entry erased before it runs, because it may
                // call Load. That would append to `loads` and could invalidate the iterator.
                auto done = std::move(it->done);
                loads.erase(it);
                // The slot is set before the callback runs, so a listener that shows an ad from
                // inside it finds one ready. The error panel's retry depends on this.
                ready[Index(kind)] = filled;
                done(filled, filled ? engine::AdError{} : engine::AdError{204, "NoFill"});
                return true;
            }
        }
        return false;
    }
    int Pending(AdKind kind) const {
        int n = 0;
        for (const auto& l : loads) {
            n += l.kind == kind ? 1 : 0;
        }
        return n;
    }
    // Each callback runs from a copy: it may start the next show, which replaces `showing`.
    void Displayed() { Copy().onDisplayed(); }
    void Reward() { Copy().onRewardReceived(); }
    void Hide() { Copy().onHidden(); }
    // Leaves `ready` alone: whatever the test put there decides whether the manager finds another
    // ad when it handles the failure.
    void FailDisplay() { Copy().onDisplayFailed({-4205, "DisplayFailed"}); }

private:
    static size_t Index(AdKind kind) { return kind == AdKind::Rewarded ? 0 : 1; }
    // Needs an earlier show. Dereferencing the empty optional before any show, or after a reset,
    // is undefined behaviour.
    engine::AdShowCallbacks Copy() const { return *showing; }
};

class AdsManagerTest : public test::WorldFixture {
protected:
    // The scripted SDK and the recording analytics are installed before the scene loads, so the
    // components created there find them in place. StartUp follows, and the manager is taken from
    // the game instance after that.
    void SetUp() override {
        WorldFixture::SetUp();
        sdk = std::make_shared<ScriptedAds>();
        engine::Platform::Get().ads = sdk;
        analytics = test::RecordingAnalytics::Install();
        // Registered as a builder under a name, because the end-screen test at the bottom leaves
        // this scene for the lobby and loads it again.
        eng().scenes().Register("AdsScene", [](engine::Engine&) {
            engine::GameObject::Create("Configs")->AddComponent<Configs>();
            engine::GameObject* go = engine::GameObject::Create("OrbGameInstance");
            go->AddComponent<Lumo::Locale>();
            go->AddComponent<Orb::AnalyticsSdkComp>();
            go->AddComponent<Orb::AttributionSdkComp>();
            go->AddComponent<Orb::Analytics>();
            go->AddComponent<AdsManager>();
            go->AddComponent<Lumo::LootBoxController>();
            go->AddComponent<Lumo::ATaskMaster>();
            go->AddComponent<User>();
            go->AddComponent<OrbGameInstance>();
            engine::CreateCanvas("MainCanvas");
        });
        eng().scenes().LoadScene("AdsScene");
        world().Step();
        OrbGameInstance::I()->StartUp();
        ads = OrbGameInstance::I()->Ads.Get();
        ASSERT_NE(ads, nullptr);
        // Replaces the connectivity check with one that answers inside the call. An accepted
        // request therefore reaches the SDK before TryShowAd returns, and tests need no step
        // between asking for an ad and playing it.
        ads->Ping = [this](std::function<void(bool)> done) {
            ++pings;
            done(online);
        };
        SetBattles(10); // past the new-player grace
    }

    void SetBattles(int battles) {
        OrbGameInstance::GetUser()->UpdateStat(StatUID::TotalBattles, battles, true);
    }
    // The result only says that the request was accepted; the outcome is recorded in `calls`. It
    // can be true even when no ad is shown in the end, as when the ad expires during the
    // connectivity check.
    bool ShowRewarded(const std::string& placement = "revive") {
        return ads->TryShowAd([this](bool ok) { calls.push_back(ok ? "finish:true" : "finish:false"); },
                              [this] { calls.push_back("dismissed"); }, placement, true);
    }
    // Passes an empty finish callback, since an interstitial has no reward to report. Only its
    // close is recorded.
    bool ShowInter() {
        return ads->TryShowAd(
            {}, [this] { calls.push_back("inter-dismissed"); }, "inter", false);
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events) {
            names.push_back(e.name);
        }
        return names;
    }
    // Looked up anew on each call, because the panel comes and goes during a test. The result is
    // null while none is open.
    Orb::AdErrorPanel* ErrorPanel() { return eng().FindObjectOfType<Orb::AdErrorPanel>(); }

    std::shared_ptr<ScriptedAds> sdk;
    std::shared_ptr<test::RecordingAnalytics> analytics;
    AdsManager* ads = nullptr;
    std::vector<std::string> calls;
    int pings = 0;
    bool online = true;
};

TEST_F(AdsManagerTest, RewardedOutcomesAsTheCallerAndAnalyticsSeeThem) {
    struct Case {
        const char* name;
        std::function<void(ScriptedAds&)> play; // after the show was asked for
        std::vector<std::string> calls;
        std::vector<std::string> events;
    };
    // What separates the first two cases is the reward callback: without it the caller hears
    // finish:false, yet the watch event is still recorded. A display failure records its own event
    // instead, and the caller hears the end only after the panel is closed.
    const std::vector<Case> cases = {
        {"watched to the end",
         [](ScriptedAds& s) {
             s.Displayed();
             s.Reward();
             s.Hide();
         },
         {"finish:true", "dismissed"},
         {"video_ads_watch"}},
        {"closed before the reward",
         [](ScriptedAds& s) {
             s.Displayed();
             s.Hide();
         },
         {"finish:false", "dismissed"},
         {"video_ads_watch"}},
        {"failed to display, error panel closed by the player",
         [](ScriptedAds& s) { s.FailDisplay(); },
         {"finish:false", "dismissed"},
         {"ad_display_error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        analytics->events.clear();
        // Uses the load asked for at start-up in the first case, and in later cases the one the
        // manager requested since the previous show. A manager that stopped reloading would fail
        // here.
        ASSERT_TRUE(sdk->Answer(AdKind::Rewarded, true));
        ASSERT_TRUE(ads->HasLoadedAd(true));
        ASSERT_TRUE(ShowRewarded());
        EXPECT_EQ(sdk->showing.has_value(), true);
        c.play(*sdk);
        // Only the failed display opens a panel. Until it is closed the request is still open, so
        // the expected calls are complete only after this block.
        if (Orb::AdErrorPanel* panel = ErrorPanel()) {
            world().StepSeconds(0.8);
            panel->Close();
            world().StepSeconds(0.8);
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(EventNames(), c.events);
        // The details kept for analytics belong to one request and must go with it, or the next ad
        // could be reported with old data.
        EXPECT_FALSE(ads->AnalyticsInfo.has_value());
        // The request is over: nothing more reaches its caller.
        ads->Sdk->CancelRewardedAd();
        EXPECT_EQ(calls, c.calls);
        // Cleared so that the has_value() check in the next case proves a new show and not this
        // one.
        sdk->showing.reset();
    }
}

// The screens' rewarded ad (revive, doubling, boxes) goes through the manager and hears one outcome.
TEST_F(AdsManagerTest, TheScreensRewardedAdIsTheManagersWithOneOutcome) {
    struct Case {
        const char* name;
        std::function<void(ScriptedAds&)> play;
        ERewardedAdResult result;
    };
    const std::vector<Case> cases = {
        {"watched to the end",
         [](ScriptedAds& s) {
             s.Displayed();
             s.Reward();
             s.Hide();
         },
         ERewardedAdResult::FINISHED},
        {"closed before the reward",
         [](ScriptedAds& s) {
             s.Displayed();
             s.Hide();
         },
         ERewardedAdResult::DISMISSED},
        {"failed to display, error panel closed", [](ScriptedAds& s) { s.FailDisplay(); },
         ERewardedAdResult::FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sdk->Answer(AdKind::Rewarded, true));
        ASSERT_TRUE(RewardedAds().IsLoaded());
        // A list and not a single value, so that a second outcome for the same ad fails the
        // comparison. The callback refers to this local, so the outcome has to arrive before the
        // loop body ends.
        std::vector<ERewardedAdResult> heard;
        RewardedAds().Show("revive", [&heard](ERewardedAdResult r) { heard.push_back(r); });
        ASSERT_TRUE(sdk->showing.has_value());
        c.play(*sdk);
        if (Orb::AdErrorPanel* panel = ErrorPanel()) {
            world().StepSeconds(0.8);
            panel->Close();
            world().StepSeconds(0.8);
        }
        // One more frame before the check, so that a late or repeated outcome would be heard here
        // too.
        world().Step();
        EXPECT_EQ(heard, std::vector<ERewardedAdResult>{c.result});
        EXPECT_EQ(analytics->events.empty(), false);
        sdk->showing.reset();
        analytics->events.clear();
    }
    // None loaded: a failure at once, and nothing is shown.
    std::vector<ERewardedAdResult> heard;
    // The last case used up its ad and no load has been answered since, so nothing is ready. The
    // count is taken first to show that the SDK is not asked at all.
    const int shows = sdk->shows;
    EXPECT_FALSE(RewardedAds().IsLoaded());
    RewardedAds().Show("revive", [&heard](ERewardedAdResult r) { heard.push_back(r); });
    EXPECT_EQ(heard, std::vector<ERewardedAdResult>{ERewardedAdResult::FAILED});
    EXPECT_EQ(sdk->shows, shows);
}

TEST_F(AdsManagerTest, TheWatchedEventNamesTheKindAndThePlacement) {
    sdk->Answer(AdKind::Rewarded, true);
    ShowRewarded("double_combat_reward");
    sdk->Displayed();
    sdk->Reward();
    sdk->Hide();
    ASSERT_EQ(analytics->events.size(), 1u);
    // The whole parameter set is compared, so an added parameter fails the test just as a missing
    // one does.
    EXPECT_EQ(analytics->events[0].params,
              (engine::AnalyticsParams{{"ad_type", std::string("rewarded")},
                                       {"placement", std::string("double_combat_reward")}}));
}

TEST_F(AdsManagerTest, LoadingNoFillAndTheConnectivityCheck) {
    int loaded = 0;
    engine::Connection c = ads->OnNewAdLoadedEvent.Add([&] { ++loaded; });
    // Start-up asked for one ad of each kind.
    EXPECT_EQ(sdk->Pending(AdKind::Rewarded), 1);
    EXPECT_EQ(sdk->Pending(AdKind::Interstitial), 1);

    // No fill: nothing to show, the caller is told at once and nothing is subscribed.
    sdk->Answer(AdKind::Rewarded, false);
    // A load that ends without an ad must not raise the new-ad event, since the error panel's
    // retry waits for a usable one.
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ads->HasLoadedAd(true));
    // A false result means that the request was never taken on, and neither callback runs. Callers
    // must handle that case from the return value.
    EXPECT_FALSE(ShowRewarded());
    EXPECT_TRUE(calls.empty());
    // The load is tried again 3 s later.
    world().StepSeconds(2.9);
    EXPECT_EQ(sdk->Pending(AdKind::Rewarded), 0);
    world().StepSeconds(0.2);
    EXPECT_EQ(sdk->Pending(AdKind::Rewarded), 1);

    sdk->Answer(AdKind::Rewarded, true);
    EXPECT_EQ(loaded, 1);

    // Offline: recorded in the request, the ad is shown anyway.
    online = false;
    ASSERT_TRUE(ShowRewarded());
    // One check in all: the request refused earlier, for want of an ad, did not reach the
    // connectivity check.
    EXPECT_EQ(pings, 1);
    ASSERT_TRUE(ads->AnalyticsInfo.has_value());
    EXPECT_FALSE(ads->AnalyticsInfo->HasInternet);
    EXPECT_EQ(sdk->shows, 1);
}

TEST_F(AdsManagerTest, AnAdGoneDuringTheCheckIsAFailedAdForTheCaller) {
    sdk->Answer(AdKind::Rewarded, true);
    // Holds the answer of the connectivity check, which leaves the request accepted but not yet
    // shown. The test can then take the ad away in between.
    std::function<void(bool)> later;
    ads->Ping = [&](std::function<void(bool)> done) { later = std::move(done); };
    ASSERT_TRUE(ShowRewarded());
    sdk->ready[0] = false; // expired while the check ran
    later(true);
    // Only finish:false is heard, without "dismissed", because no ad was ever opened. This differs
    // from a display failure, where both arrive.
    EXPECT_EQ(calls, (std::vector<std::string>{"finish:false"}));
    EXPECT_EQ(sdk->shows, 0);
    ads->Sdk->CancelRewardedAd();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AdsManagerTest, InterstitialRules) {
    struct Case {
        const char* name;
        int battles;
        bool adsFreeItem;
        double secondsSinceLastAd; // negative: no full-screen ad yet this run
        bool shown;
    };
    // The pairs fix the edges. No battles is refused and 4 is allowed; 30 s since the last ad is
    // still refused and 31 s is allowed, so the elapsed time must exceed the cooldown and not
    // merely reach it.
    const std::vector<Case> cases = {
        {"fresh run, veteran player", 10, false, -1, true},
        {"new player (no battles)", 0, false, -1, false},
        {"grace ends at the threshold", 4, false, -1, true},
        {"within the cooldown", 10, false, 20, false},
        {"at the cooldown exactly", 10, false, 30, false},
        {"after the cooldown", 10, false, 31, true},
        {"ads-free bought", 10, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBattles(c.battles);
        // The item stays in the inventory for the rest of the test, so this case has to be the
        // last one. A case placed after it would be refused whatever its other values.
        if (c.adsFreeItem) {
            OrbGameInstance::GetUser()->Inv->Add(
                Lumo::Item(std::string(Lumo::ItemType::AdsFree), std::string(Lumo::ItemUID::AdsFree), 1),
                true);
        }
        // The elapsed time is made by moving the last-shown time back, not by stepping the world.
        // For 20 s it becomes now - 20. With no ad yet it lies one second more than the cooldown
        // before time zero, so even a run at time 0 is past the cooldown.
        const double now = eng().time().unscaledTime;
        ads->LastInterShown =
            c.secondsSinceLastAd < 0 ? -ads->CooldownBetweenInterstitials - 1.0 : now - c.secondsSinceLastAd;
        // An ad is ready in every case, so a refusal can only come from the rules and not from a
        // missing ad.
        sdk->ready[1] = true;
        calls.clear();
        // The rule is asked both directly and through TryShowAd, so the two cannot drift apart.
        EXPECT_EQ(ads->InterAllowedToShow(), c.shown);
        EXPECT_EQ(ShowInter(), c.shown);
        EXPECT_EQ(sdk->showing.has_value(), c.shown);
        if (c.shown) {
            sdk->Hide();
            EXPECT_EQ(calls, (std::vector<std::string>{"inter-dismissed"}));
        }
        sdk->showing.reset();
    }
}

TEST_F(AdsManagerTest, AFinishedRewardedAdRestartsTheCooldownAndClosedInterstitialsAreCountedAcrossRuns) {
    sdk->Answer(AdKind::Rewarded, true);
    sdk->Answer(AdKind::Interstitial, true);
    ShowRewarded();
    sdk->Displayed();
    sdk->Reward();
    sdk->Hide();
    world().StepSeconds(20);
    // Refused 20 s after the rewarded ad, although an interstitial is loaded. The refusal leaves
    // that ad ready, and 11 s later, at 31 s, the same one is shown.
    EXPECT_FALSE(ShowInter());
    world().StepSeconds(11);
    ASSERT_TRUE(ShowInter());
    sdk->Hide();
    EXPECT_EQ(ads->IntersDismissedAmount, 1);
    // The count is kept in memory and also written to the preferences, which is what carries it
    // over to the next run.
    EXPECT_EQ(eng().prefs().GetInt(AdsManager::IntersDismissedAmountKey), 1);
    // An interstitial that fails to display counts as closed.
    world().StepSeconds(31);
    sdk->ready[1] = true;
    ASSERT_TRUE(ShowInter());
    sdk->FailDisplay();
    EXPECT_EQ(ads->IntersDismissedAmount, 2);
    ads->ResetIntersWatched();
    // The default of -1 tells a stored 0 from a key that was removed: the reset has to write the
    // zero.
    EXPECT_EQ(eng().prefs().GetInt(AdsManager::IntersDismissedAmountKey, -1), 0);
}

TEST_F(AdsManagerTest, TheErrorPanelRetriesOnceANewVideoHasLoaded) {
    sdk->Answer(AdKind::Rewarded, true);
    ASSERT_TRUE(ShowRewarded("speed_up"));
    sdk->FailDisplay();
    // The failure reloads at once; no ad is ready yet, so the player is asked to wait.
    Orb::AdErrorPanel* panel = ErrorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Placement, "speed_up");
    EXPECT_EQ(Lumo::UIManager::I()->TopPanel(), panel);
    // While the panel is open the request is undecided, so the caller must not have heard of the
    // failure yet.
    EXPECT_TRUE(calls.empty());
    world().StepSeconds(0.8);

    // Must come before the answer: the retry shows its ad inside that call, and a later reset
    // would throw away the callbacks played below.
    sdk->showing.reset();
    ASSERT_TRUE(sdk->Answer(AdKind::Rewarded, true)); // a new video: the retry shows it
    EXPECT_EQ(sdk->shows, 2);
    world().Step();
    EXPECT_EQ(ErrorPanel(), nullptr);
    sdk->Displayed();
    sdk->Reward();
    sdk->Hide();
    // The caller hears only the outcome of the retry. The failed first attempt leaves no
    // finish:false behind.
    EXPECT_EQ(calls, (std::vector<std::string>{"finish:true", "dismissed"}));
}

TEST_F(AdsManagerTest, AnErrorWithAReadyAdTriesOnceMoreBeforeAskingThePlayer) {
    sdk->Answer(AdKind::Rewarded, true);
    ASSERT_TRUE(ShowRewarded());
    sdk->ready[0] = true; // the SDK already has the next one
    sdk->FailDisplay();
    // The retry happens inside FailDisplay: the first show made 1, this one makes 2, and the
    // player sees no panel.
    EXPECT_EQ(sdk->shows, 2);
    EXPECT_EQ(ErrorPanel(), nullptr);
    // An ad is made ready again on purpose, so that the unchanged count below shows a limit of one
    // automatic retry and not a lack of ads.
    sdk->ready[0] = true;
    sdk->FailDisplay(); // the second try fails too: now the panel
    EXPECT_EQ(sdk->shows, 2);
    ASSERT_NE(ErrorPanel(), nullptr);
}

TEST_F(AdsManagerTest, WithoutAScreenForThePanelTheCallerStillHearsTheEnd) {
    // Returning false says that no panel could be opened. The manager then has nobody to wait for
    // and must end the request itself, within the failure callback.
    ads->OpenErrorPanel = [](std::function<void(bool)>, const std::string&) { return false; };
    sdk->Answer(AdKind::Rewarded, true);
    ASSERT_TRUE(ShowRewarded());
    sdk->FailDisplay();
    EXPECT_EQ(calls, (std::vector<std::string>{"finish:false", "dismissed"}));
}

TEST_F(AdsManagerTest, TestHooksRaiseTheWrapperEvents) {
    std::vector<int> codes;
    engine::Connection c =
        ads->Sdk->onErrorEvent.Add([&](const engine::AdError& e) { codes.push_back(e.code); });
    // Claims that a panel was opened, so the forced error needs no screen.
    ads->OpenErrorPanel = [](std::function<void(bool)>, const std::string&) { return true; };
    ads->Sdk->ForceError();
    EXPECT_EQ(codes, (std::vector<int>{-5001}));
    int loaded = 0;
    engine::Connection l = ads->OnNewAdLoadedEvent.Add([&] { ++loaded; });
    // Raises the loaded event with no load answered by the SDK. The steps bracket its delay:
    // silent after 1.9 s, heard once by 2.1 s.
    ads->Sdk->ImitateNewAdLoad();
    world().StepSeconds(1.9);
    EXPECT_EQ(loaded, 0);
    world().StepSeconds(0.2);
    EXPECT_EQ(loaded, 1);
}

} // namespace
} // namespace Orb

namespace Orb {
namespace {

// Home from the end screen: an allowed interstitial plays first and the lobby follows its close; a
// new player goes home at once.
TEST_F(AdsManagerTest, HomeFromTheEndScreenWaitsForTheInterstitial) {
    for (const int battles : {10, 0}) {
        SCOPED_TRACE(battles);
        SetBattles(battles);
        // Ready in both rounds, so the new player goes home at once because of the grace and not
        // for want of an ad.
        sdk->ready[1] = true;
        // Far enough in the past that the cooldown cannot be what decides either round.
        ads->LastInterShown = -1000;
        UICombatEnd* end = UICombatEnd::Build(engine::GameObject::Create("End"));
        CombatResult result;
        result.PlayerStats.Place = 3;
        end->Init(result, ECombatMode::QUICK_MATCH);
        end->OnHomeClick();
        world().Step(3);
        if (battles > 0) {
            // Three frames after the press the ad is up and the scene has not changed: the lobby
            // waits for Hide below.
            ASSERT_TRUE(sdk->showing.has_value());
            EXPECT_EQ(eng().scenes().ActiveSceneName(), "AdsScene");
            end->OnHomeClick(); // a second press while it plays changes nothing
            EXPECT_EQ(sdk->shows, 1);
            sdk->Hide();
        } else {
            EXPECT_FALSE(sdk->showing.has_value());
        }
        ASSERT_TRUE(world().StepUntil([this] { return eng().scenes().ActiveSceneName() == "Lobby"; }, 5));
        // The lobby has replaced the test scene, so it is loaded again for the next round.
        eng().scenes().LoadScene("AdsScene");
        world().Step(2);
        sdk->showing.reset();
        sdk->shows = 0;
    }
}

} // namespace
} // namespace Orb
