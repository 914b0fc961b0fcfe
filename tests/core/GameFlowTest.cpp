// The whole run, headless: loading -> terms -> lobby -> battle -> lobby, then a second run on the same
// save, and the scripted player that --autoplay uses.

#include "combat/modes/CombatGameMode.h"
#include "combat/modes/MatchSearchController.h"
#include "core/Persistence.h"
#include "core/game/LoadingGameMode.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "core/tools/Autopilot.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "items/FUser.h"
#include "items/User.h"
#include "meta/LootBoxController.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/TermsPanel.h"
#include "ui/UILoaderBetween.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>
#include <string>

namespace Orb {
namespace {

// Plays the game headless through the same buttons a player uses: each test starts the world,
// steps frames until a condition holds or a limit runs out, then checks scenes, saved prefs and
// recorded analytics. A round trip goes from the loading scene to the lobby, through ClickPlay to
// a CombatGameMode, and back to the lobby through FinishBattle. Tests that are not about the terms
// store TermsAccepted before StartGame, so loading goes straight on to the lobby. The mode
// singletons belong to their scenes, so they are read only once a step has shown that their scene
// is ready.
class GameFlowTest : public test::WorldFixture {
protected:
    static bool TermsReady() { return test::TermsPanelReady(); }
    static bool LobbyReady() { return test::LobbyReady(); }
    static std::string Group() { return LoadingGameMode::GetABTestGroup(); }
    // Follows the lobby singleton down to its button without null checks, so call it only after
    // LobbyReady has held. The result says whether the click reached the button.
    bool ClickPlay() { return world().ClickButton(&LobbyGameMode::I()->UILobby->PlayButton->gameObject()); }
};

TEST_F(GameFlowTest, FirstRunAcceptsTheTermsPlaysABattleAndTheSecondRunSkipsThem) {
    // Installed before StartGame so that anything reported while loading would be recorded too.
    auto analytics = test::RecordingAnalytics::Install();
    world().StartGame();

    ASSERT_TRUE(world().StepUntil(TermsReady, 10));
    EXPECT_FALSE(eng().prefs().HasKey("TermsAccepted"));
    EXPECT_TRUE(analytics->profiles.empty()); // nothing is reported before the terms are accepted
    // Kept for three comparisons: the profile sent on acceptance, the group right after the
    // restart, and the group once the second run is in the lobby.
    const std::string group = Group();
    ASSERT_TRUE(group == "A" || group == "B");

    ASSERT_TRUE(world().ClickButton(&LoadingGameMode::I()->TermsPanel->AcceptButton->gameObject()));
    EXPECT_EQ(eng().prefs().GetInt("TermsAccepted"), 1);
    // These size checks are asserts because the lines below index into the lists.
    ASSERT_EQ(analytics->profiles.size(), 1u);
    ASSERT_EQ(analytics->profiles[0].size(), 1u);
    EXPECT_EQ(analytics->profiles[0][0].first, "ab_test_group");
    EXPECT_EQ(engine::AnalyticsValueText(analytics->profiles[0][0].second), group);
    // The panel is locked: a second click reaches nothing.
    EXPECT_FALSE(world().ClickButton(&LoadingGameMode::I()->TermsPanel->AcceptButton->gameObject()));

    ASSERT_TRUE(world().StepUntil(LobbyReady, 10));
    EXPECT_EQ(eng().scenes().ActiveSceneName(), "Lobby");
    // Still one profile: going on to the lobby does not report the group a second time.
    EXPECT_EQ(analytics->profiles.size(), 1u);

    std::vector<CombatResult::EResult> results;
    // Collects every result instead of the last one, so the size check after the battle also
    // proves that the event fired exactly once.
    engine::Connection onResult = OrbGameInstance::I()->EventOnCombatResult.Add(
        [&](const CombatResult& r) { results.push_back(r.Result); });
    ASSERT_TRUE(ClickPlay());
    EXPECT_TRUE(LobbyGameMode::I()->bMatchSearching);
    EXPECT_TRUE(LobbyGameMode::I()->MSearch->IsSearching());
    EXPECT_FALSE(LobbyGameMode::I()->UILobby->IsMenuShown());
    ASSERT_TRUE(world().StepUntil([] { return CombatGameMode::Exist(); }, 15));
    EXPECT_NE(eng().scenes().ActiveSceneName(), "Lobby");
    // The loot box controller stands still during a battle and ticks again once FinishBattle has
    // returned.
    EXPECT_FALSE(OrbGameInstance::I()->LBController->IsTicking());

    ASSERT_TRUE(FinishBattle(world()));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0] == CombatResult::EResult::WIN || results[0] == CombatResult::EResult::LOSE);
    EXPECT_TRUE(OrbGameInstance::I()->LBController->IsTicking());
    onResult.Disconnect();

    // Second run on the same save.
    world().Restart();
    // A new recorder for the restarted game. It starts empty, so the profile check below counts
    // the second run alone.
    analytics = test::RecordingAnalytics::Install();
    EXPECT_EQ(eng().prefs().GetInt("TermsAccepted"), 1);
    EXPECT_EQ(Group(), group);
    world().StartGame();
    bool termsSeen = false;
    ASSERT_TRUE(world().StepUntil(
        [&] {
            // Evaluated at every poll and latched, because a panel that showed briefly would be
            // gone by the time the lobby is ready. The existence and null checks come first since
            // the loading mode is not there for the whole wait.
            termsSeen = termsSeen || (LoadingGameMode::Exist() && LoadingGameMode::I()->TermsPanel &&
                                      LoadingGameMode::I()->TermsPanel->gameObject().ActiveSelf());
            return LobbyReady();
        },
        10));
    EXPECT_FALSE(termsSeen);
    EXPECT_TRUE(analytics->profiles.empty());
    EXPECT_EQ(Group(), group);
    // The group is saved under ab_test_group_cr; ab_test_group is only the name it has in the
    // analytics profile.
    EXPECT_TRUE(eng().prefs().HasKey("ab_test_group_cr"));
    EXPECT_FALSE(eng().prefs().HasKey("ab_test_group"));
}

// The battle's analytics through a real battle end: combat_end counts this battle once (the stored
// totals before it, plus one) and reports the average the battle started with, although the end
// screen comes after the statistics took the battle in.
TEST_F(GameFlowTest, TheBattlesEndEventCountsItOnceAndReportsTheAverageItStartedWith) {
    eng().prefs().SetInt("TermsAccepted", 1);
    auto analytics = test::RecordingAnalytics::Install();
    world().StartGame();
    ASSERT_TRUE(world().StepUntil(LobbyReady, 10));
    User* Player = OrbGameInstance::GetUser();
    Player->UpdateStat(StatUID::TotalBattles, 1, true);    // before the rate-us prompt shows
    Player->UpdateStat(StatUID::AvPerfomance, 0.9f, true); // rounds to 1; this battle alone rarely does
    // A value no battle should report, so the ASSERT_GE below also proves that the result event
    // arrived.
    float Perfomance = -1;
    engine::Connection onResult = OrbGameInstance::I()->EventOnCombatResult.Add(
        [&](const CombatResult& r) { Perfomance = r.PlayerStats.Perfomance; });
    ASSERT_TRUE(ClickPlay());
    ASSERT_TRUE(world().StepUntil([] { return CombatGameMode::Exist(); }, 15));
    ASSERT_TRUE(FinishBattle(world()));
    ASSERT_GE(Perfomance, 0.f);
    // Returns the text of the first matching parameter, passing over events of the same name that
    // lack it. The word "missing" can't equal an expected number, so an absent event or parameter
    // fails with a readable message.
    auto Param = [&](const char* Event, const char* Name) {
        for (const test::RecordingAnalytics::Event& E : analytics->events) {
            if (E.name != Event) {
                continue;
            }
            for (const auto& [Key, Value] : E.params) {
                if (Key == Name) {
                    return engine::AnalyticsValueText(Value);
                }
            }
        }
        return std::string("missing");
    };
    EXPECT_EQ(Param("combat_start", "total_battles"), "1");
    EXPECT_EQ(Param("combat_start", "total_mode_battles"), "0");
    // One stored battle plus this one gives 2. The stored total is already 2 when the end screen
    // comes, so adding one to it at that point would report 3.
    EXPECT_EQ(Param("combat_end", "total_battles"), "2");
    // Only the overall total was preset, so this mode's own count goes from 0 to 1.
    EXPECT_EQ(Param("combat_end", "total_mode_battles"), "1");
    EXPECT_EQ(Param("combat_end", "av_perfomance"), "1") << "this battle's performance " << Perfomance;
    EXPECT_FLOAT_EQ(Player->GetStat(StatUID::TotalBattles), 2.f);
}

TEST_F(GameFlowTest, BossDuelLoadsTheBattleWithoutASearch) {
    eng().prefs().SetInt("TermsAccepted", 1);
    // The chosen mode is a saved pref holding the enum's number, and it is written before the game
    // starts so that the lobby comes up with it.
    eng().prefs().SetInt("ModeChosen", static_cast<int>(ECombatMode::BOSS_DUEL));
    world().StartGame();
    ASSERT_TRUE(world().StepUntil(LobbyReady, 10));
    ASSERT_TRUE(ClickPlay());
    EXPECT_FALSE(LobbyGameMode::I()->bMatchSearching);
    EXPECT_FALSE(LobbyGameMode::I()->MSearch->IsSearching());
    // Only the cover's fade stands between the click and the arena.
    ASSERT_TRUE(world().StepUntil([] { return CombatGameMode::Exist(); }, 2));
    EXPECT_EQ(CombatGameMode::I()->Mode(), ECombatMode::BOSS_DUEL);
}

TEST_F(GameFlowTest, AFailedSearchShowsTheLobbyAgain) {
    eng().prefs().SetInt("TermsAccepted", 1);
    world().StartGame();
    ASSERT_TRUE(world().StepUntil(LobbyReady, 10));
    ASSERT_TRUE(ClickPlay());
    // Ends the search directly on the controller; the lobby has to clear its flag and bring the
    // menu back by the time this returns.
    LobbyGameMode::I()->MSearch->Cancel();
    EXPECT_FALSE(LobbyGameMode::I()->bMatchSearching);
    EXPECT_TRUE(LobbyGameMode::I()->UILobby->IsMenuShown());
    // Long enough for a search that was still running to show itself by leaving the lobby.
    world().StepSeconds(8);
    EXPECT_EQ(eng().scenes().ActiveSceneName(), "Lobby");
}

TEST_F(GameFlowTest, TheAutopilotMakesTwoRoundTrips) {
    world().StartGame();
    Autopilot::Options options;
    options.roundTrips = 2;
    Autopilot pilot(options);
    // The cap of 54000 frames keeps a stuck pilot from hanging the test. Running into it leaves
    // Done false, so the check below fails and prints the pilot's status.
    for (int frame = 0; frame < 60 * 900 && !pilot.Done() && !pilot.Failed(); ++frame) {
        pilot.Tick(eng());
        world().Step();
    }
    EXPECT_TRUE(pilot.Done()) << pilot.Status();
    EXPECT_TRUE(pilot.AcceptedTerms());
    EXPECT_EQ(pilot.RoundTrips(), 2);
    EXPECT_EQ(eng().prefs().GetInt("TermsAccepted"), 1);
}

} // namespace
} // namespace Orb
