// What the game's analytics calls put on disk through the desktop provider, line by line.

#include "app/JsonLinesAnalytics.h"
#include "combat/modes/ArcadeProgress.h"
#include "core/Configs.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "items/FUser.h"
#include "items/User.h"
#include "services/Analytics.h"
#include "services/AnalyticsSdkComp.h"
#include "services/AttributionSdkComp.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Orb {
namespace {

using nlohmann::ordered_json;

// Runs the analytics calls against the real file provider and reads back what it wrote. A test
// calls Start once to build the scene, then makes its calls and collects their output with Lines.
// The count in seen_ ties the calls of Lines together, so each returns only what was written since
// the one before.
class AnalyticsEventsTest : public test::WorldFixture {
protected:
    // The world's clock, seen through the provider.
    struct WorldClock final : engine::Clock {
        // Keeps a reference, not a copy, so time moved on in the world is seen by the provider at
        // once. The provider shares ownership of this wrapper only; the world's clock itself must
        // outlive it.
        explicit WorldClock(const engine::Clock& c) : clock(c) {}
        engine::DateTime UtcNow() const override { return clock.UtcNow(); }
        engine::DateTime LocalNow() const override { return clock.LocalNow(); }
        const engine::Clock& clock;
    };

    std::filesystem::path File() { return world().DataDir() / app::kAnalyticsFileName; }

    // An instance with a user whose statistics hold 9 quick matches, 4 arcade battles and 12 in all.
    Analytics* Start(bool withAnalytics = true, bool withAttribution = true) {
        provider_ =
            std::make_shared<app::JsonLinesAnalytics>(File(), std::make_shared<WorldClock>(world().clock()));
        // One provider serves as both services, so their lines land in the same file in the order
        // of the calls, and the tests can check that order. It is set before the scene loads, to
        // be in place for the components created there.
        engine::Platform::Get().analytics = provider_;
        engine::Platform::Get().attribution = provider_;
        // The flags are captured by value because the builder runs later, when the scene is
        // loaded. Leaving out a component is how a test gets an instance with one of the services
        // missing.
        eng().scenes().Register("AnalyticsScene", [withAnalytics, withAttribution](engine::Engine&) {
            engine::GameObject::Create("Configs")->AddComponent<Configs>();
            engine::GameObject* go = engine::GameObject::Create("OrbGameInstance");
            if (withAnalytics) {
                go->AddComponent<AnalyticsSdkComp>();
            }
            if (withAttribution) {
                go->AddComponent<AttributionSdkComp>();
            }
            go->AddComponent<Analytics>();
            go->AddComponent<User>();
            go->AddComponent<OrbGameInstance>();
        });
        eng().scenes().LoadScene("AnalyticsScene");
        // The step comes before OrbGameInstance::I() is used, so that the loaded scene has its
        // objects by then.
        world().Step();
        OrbGameInstance::I()->StartUp();
        // The three counters differ, and 12 is not 9 + 4, so an event that took the wrong counter
        // or added up the modes would show.
        OrbGameInstance::UpdateStats(StatUID::QMTotalBattles, 9, true);
        OrbGameInstance::UpdateStats(StatUID::ArcadeTotalBattles, 4, true);
        OrbGameInstance::UpdateStats(StatUID::TotalBattles, 12, true);
        User* user = OrbGameInstance::GetUser();
        // Three different numbers again, so that swapped position fields in an arcade event cannot
        // pass unnoticed.
        user->ArcadeProgressData->DifficultyIndex = 1;
        user->ArcadeProgressData->ChapterIndex = 2;
        user->ArcadeProgressData->CombatIndex = 3;
        // Moves seen_ past whatever start-up wrote; without it the first case would find those
        // lines among its own.
        Lines(); // start-up lines are not part of the cases
        return OrbGameInstance::I()->Analytics.Get();
    }

    // The lines written since the last call, without their time stamps (checked here).
    std::vector<ordered_json> Lines() {
        std::ifstream in(File());
        std::vector<ordered_json> fresh;
        size_t count = 0;
        for (std::string line; std::getline(in, line); ++count) {
            if (count < seen_) {
                continue;
            }
            ordered_json j = ordered_json::parse(line);
            // The stamp is compared with the world's time at the moment of reading, so Lines must
            // be called before the clock moves on after an event. The time is then removed, which
            // lets the expected lines do without it.
            EXPECT_EQ(j["time"], world().clock().UtcNow().ToIso8601(true)) << line;
            j.erase("time");
            fresh.push_back(std::move(j));
        }
        seen_ = count;
        return fresh;
    }

    // ordered_json keeps keys in the order given, so service, event and params must stand here in
    // the order the provider writes them.
    static ordered_json Line(const char* service, const char* event, ordered_json params) {
        return ordered_json{{"service", service}, {"event", event}, {"params", std::move(params)}};
    }

    std::shared_ptr<app::JsonLinesAnalytics> provider_;
    size_t seen_ = 0;
};

// The cases share one instance and run in sequence. None of the calls may change the stored
// statistics: after the end events have sent 10 and 13, the boss duel still expects the stored 9
// and 12.
TEST_F(AnalyticsEventsTest, EveryEventWritesItsLinesInOrder) {
    Analytics* a = Start();
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<ordered_json> expected;
    };
    // A start event carries the stored counters and an end event the stored ones plus one: quick
    // match goes from 9 to 10, arcade from 4 to 5 and the total from 12 to 13. Where a call
    // reports to both services, the attribution line is expected first.
    const std::vector<Case> cases = {
        {"quick match start: stored counters",
         [a] { a->CombatStart(ECombatMode::QUICK_MATCH); },
         {Line("attribution", "CombatStart", ordered_json::object()),
          Line("analytics", "combat_start",
               {{"mode", "QUICK_MATCH"}, {"total_mode_battles", 9}, {"total_battles", 12}})}},
        {"quick match end: counters + 1",
         [a] { a->CombatEnd(2, 5, 1, ECombatMode::QUICK_MATCH); },
         {Line("attribution", "CombatEnd", {{"Place", "2"}, {"Kills", "5"}}),
          Line("analytics", "combat_end",
               {{"av_perfomance", 1},
                {"place", 2},
                {"kills", 5},
                {"mode", "QUICK_MATCH"},
                {"total_mode_battles", 10},
                {"total_battles", 13}})}},
        {"a negative performance is left out",
         [a] { a->CombatEnd(1, 0, -1, ECombatMode::QUICK_MATCH); },
         {Line("attribution", "CombatEnd", {{"Place", "1"}, {"Kills", "0"}}),
          Line("analytics", "combat_end",
               {{"place", 1},
                {"kills", 0},
                {"mode", "QUICK_MATCH"},
                {"total_mode_battles", 10},
                {"total_battles", 13}})}},
        {"arcade start carries the campaign position",
         [a] { a->CombatStart(ECombatMode::ARCADE); },
         {Line("attribution", "CombatStart", ordered_json::object()), Line("analytics", "combat_start",
                                                                           {{"mode", "ARCADE"},
                                                                            {"difficulty", 1},
                                                                            {"chapter", 2},
                                                                            {"combat", 3},
                                                                            {"total_mode_battles", 4},
                                                                            {"total_battles", 12}})}},
        {"arcade end: position, no place, kills or performance",
         [a] { a->CombatEnd(3, 7, 1, ECombatMode::ARCADE); },
         {Line("attribution", "CombatEnd", {{"Place", "3"}, {"Kills", "7"}}), Line("analytics", "combat_end",
                                                                                   {{"difficulty", 1},
                                                                                    {"chapter", 2},
                                                                                    {"combat", 3},
                                                                                    {"mode", "ARCADE"},
                                                                                    {"total_mode_battles", 5},
                                                                                    {"total_battles", 13}})}},
        {"a boss duel counts as a quick match",
         [a] { a->CombatStart(ECombatMode::BOSS_DUEL); },
         {Line("attribution", "CombatStart", ordered_json::object()),
          Line("analytics", "combat_start",
               {{"mode", "BOSS_DUEL"}, {"total_mode_battles", 9}, {"total_battles", 12}})}},
        {"rewarded ad watched",
         [a] { a->VideoAdWatched(true, "double_reward"); },
         {Line("attribution", "RV_finish", {{"Placement", "double_reward"}}),
          Line("analytics", "video_ads_watch", {{"ad_type", "rewarded"}, {"placement", "double_reward"}})}},
        {"interstitial closed",
         [a] { a->VideoAdWatched(false, "combat_end"); },
         {Line("attribution", "IT_finish", ordered_json::object()),
          Line("analytics", "video_ads_watch", {{"ad_type", "interstitial"}, {"placement", "combat_end"}})}},
        {"ad error goes to analytics only",
         [a] { a->VideoAdError("NoFill", "revive"); },
         {Line("analytics", "ad_display_error", {{"error_code", "NoFill"}, {"placement", "revive"}})}},
        {"upgrade paid with an ad",
         [a] { a->UpgradeEvent(true, "Resource"); },
         {Line("analytics", "upgrade", {{"cost", "ad"}})}},
        {"upgrade paid with an item",
         [a] { a->UpgradeEvent(false, "Resource"); },
         {Line("analytics", "upgrade", {{"cost", "Resource"}})}},
        {"A/B group is one profile update",
         [a] { a->ABTestGroup("B"); },
         {ordered_json{{"service", "analytics"}, {"profile", {{"ab_test_group", "B"}}}}}},
    };
    for (const Case& c : cases) {
        // Each case gets a time of its own, so a line stamped with the time of an earlier case
        // fails the check in Lines.
        world().clock().Advance(engine::TimeSpan::FromSeconds(1.5));
        c.call();
        const std::vector<ordered_json> lines = Lines();
        // A wrong number of lines ends the test here, since the loop below indexes both lists by
        // the same i.
        ASSERT_EQ(lines.size(), c.expected.size()) << c.name;
        // The place of the quick match end, for instance, is the text "2" for attribution and the
        // number 2 for analytics; the dumped lines differ by the quotes.
        for (size_t i = 0; i < lines.size(); ++i) {
            // Compared as text: key order and integer-versus-text types both matter.
            EXPECT_EQ(lines[i].dump(), c.expected[i].dump()) << c.name;
        }
    }
}

// A missing attribution component must cost only its own lines. With both services these two calls
// write four lines; here the two analytics lines remain, in call order.
TEST_F(AnalyticsEventsTest, WithoutAttributionTheAnalyticsEventsStillGoOut) {
    // The capture has to exist before Start, because the error about the missing component is
    // logged during it.
    engine::LogCapture log;
    Analytics* a = Start(true, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attribution component not found"));
    a->CombatStart(ECombatMode::QUICK_MATCH);
    a->VideoAdWatched(true, "revive");
    const std::vector<ordered_json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "combat_start");
    EXPECT_EQ(lines[1]["event"], "video_ads_watch");
}

// The reverse case: the instance has attribution but no analytics wrapper, and its calls must
// still be accepted.
TEST_F(AnalyticsEventsTest, WithoutTheAnalyticsWrapperOnlyAttributionIsSent) {
    engine::LogCapture log;
    Analytics* a = Start(false, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Analytics SDK is not initialized"));
    a->CombatEnd(1, 2, 0, ECombatMode::QUICK_MATCH);
    // The A/B group is sent to analytics alone, so this call writes nothing and the single line
    // expected below comes from CombatEnd.
    a->ABTestGroup("A");
    const std::vector<ordered_json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["service"], "attribution");
    EXPECT_EQ(lines[0]["event"], "CombatEnd");
}

// Two providers opened one after the other on the same file stand for two runs of the game. The
// inner scopes end the first before the second begins, and both before the file is read.
TEST(JsonLinesAnalyticsTest, LinesAreAppendedAcrossRunsAndTextsThatAreNotUtf8SurviveAsReplacements) {
    test::TempDir dir("orb-analytics");
    const auto file = dir.path() / app::kAnalyticsFileName;
    auto clock = std::make_shared<engine::ManualClock>();
    {
        app::JsonLinesAnalytics first(file, clock);
        // A whole number, a fraction and a bool, to show that each kind of parameter can be read
        // back from the file with its value.
        first.ReportEvent("first", {{"n", int64_t{1}}, {"x", 0.5}, {"ok", true}});
    }
    {
        app::JsonLinesAnalytics second(file, clock);
        // The byte 0xFF occurs nowhere in valid UTF-8, and nlohmann's dump throws on such text by
        // default, so the event is written only if the provider asks for another way of handling
        // it.
        second.ReportEvent("second", {{"bad", std::string("a\xff")}});
    }
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    // Two lines prove that the second provider appended: had it truncated the file, only its own
    // event would be left.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"]["n"], 1);
    EXPECT_EQ(lines[0]["params"]["x"], 0.5);
    EXPECT_EQ(lines[0]["params"]["ok"], true);
    EXPECT_EQ(lines[1]["event"], "second");
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The one bad byte becomes
    // one such character and the valid "a" before it is kept.
    EXPECT_EQ(lines[1]["params"]["bad"], "a\xEF\xBF\xBD");
}

TEST(JsonLinesAnalyticsTest, AFileThatGrewTooLargeIsMovedAsideAtStart) {
    test::TempDir dir("orb-analytics");
    const auto file = dir.path() / app::kAnalyticsFileName;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is resized.
    std::ofstream(file) << "{}\n";
    // Makes the file one byte larger than the limit without writing that much text; the added part
    // reads as zero bytes, which would not parse as JSON lines.
    std::filesystem::resize_file(file, app::kMaxAnalyticsFileBytes + 1);
    app::JsonLinesAnalytics sink(file, std::make_shared<engine::ManualClock>());
    sink.ReportEvent("fresh", {});
    // The old content must be kept whole under the new name: the size is still the limit plus one
    // byte, so nothing was cut off and the new event did not go there.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "analytics.jsonl.1"), app::kMaxAnalyticsFileBytes + 1);
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "fresh");
    // The event is the only line of the new file, so nothing of the old content was carried over.
    EXPECT_FALSE(std::getline(in, line));
}

TEST(JsonLinesAnalyticsTest, AnUnwritableFileIsOneWarningAndTheGameGoesOn) {
    test::TempDir dir("orb-analytics");
    // Created before the provider, so a warning given while it is being constructed is counted
    // too.
    engine::LogCapture log;
    // The parent folder does not exist, and the warning expected below means that the provider
    // does not create it.
    app::JsonLinesAnalytics sink(dir.path() / "missing-folder" / app::kAnalyticsFileName,
                                 std::make_shared<engine::ManualClock>());
    // One event through each of the two services' calls. Neither may throw, and together they must
    // leave a single warning, so a long session without a writable file does not flood the log.
    sink.ReportEvent("a", {});
    sink.SendEvent("b", {});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Analytics events cannot be written"), 1u);
}

} // namespace
} // namespace Orb
