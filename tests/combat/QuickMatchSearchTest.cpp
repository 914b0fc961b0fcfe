// Quick match before the battle: the simulated opponent search (counts, timing, cancel), the bot name
// table, the start data handed to the battle and how far bots are raised.

#include "combat/modes/MatchSearchController.h"
#include "combat/modes/QuickMatchRoster.h"
#include "combat/modes/RandomNames.h"
#include "combat/modes/UIMatchSearch.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace Orb {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The first half steps a real engine in frames of 1/60 second while a search runs, and records the
// counter and the reported outcomes in one shared run record, so that a test can judge the whole
// history and not just the end state. That record and the clock keep growing over several searches
// in one test, so a test that wants a fresh history must clear the record itself. The second half
// needs no frames: it calls the name table, the roster and the level formulas directly with seeded
// generators or hand-made tables.
constexpr float Dt = 1.f / 60.f;

// Results gets one entry for each reported outcome, so its length shows whether something was
// reported twice. ResultAt stays at -1 until the first report and is overwritten by later ones.
struct SearchRun {
    std::vector<int> Counts; // the counter after every frame
    std::vector<bool> Results;
    float ResultAt = -1;
};

class MatchSearchTest : public ::testing::Test {
protected:
    // The member E is built before this body runs, so the engine is already up when the canvas and
    // the controller are created.
    MatchSearchTest() {
        engine::GameObject* Canvas = &engine::CreateCanvas("Canvas")->gameObject();
        Panel = UIMatchSearch::Create(Canvas);
        Search = E.Eng->CreateObject("MatchSearch")->AddComponent<MatchSearchController>();
        Search->SearchUI = engine::MakeRef(Panel);
        // An outcome reported inside a tick sees Elapsed before that frame is added: one from the
        // very first frame is stamped 0, not 1/60. The time limits in the tests leave two frames
        // of slack.
        result_ = Search->EventOnSearchResult.Add([this](bool b) {
            Run.Results.push_back(b);
            Run.ResultAt = Elapsed;
        });
        // This frame runs outside Frames, so it counts neither in Elapsed nor in Counts.
        E.Eng->Tick(Dt);
    }
    // The counter is sampled after the tick, once a frame, so one second gives about 60 entries. T
    // restarts at zero on each call, so equal durations give equally long histories.
    void Frames(float Seconds) {
        for (float T = 0; T < Seconds; T += Dt) {
            E.Eng->Tick(Dt);
            Elapsed += Dt;
            Run.Counts.push_back(Search->BattlersCounter.x);
        }
    }
    // Returns a copy of the record so far. Watch should be longer than Time, because the result
    // comes with a step that may fall after the search time.
    SearchRun Start(int Max, float Time, float Watch) {
        Search->Search(Max, Time);
        Frames(Watch);
        return Run;
    }

    // Members are destroyed in reverse order: the connection goes first and the engine last. Keep
    // E at the top.
    test::TestEngine E{"orb-match-search"};
    UIMatchSearch* Panel = nullptr;
    MatchSearchController* Search = nullptr;
    SearchRun Run;
    float Elapsed = 0;
    engine::Connection result_;
};

TEST_F(MatchSearchTest, CounterClimbsInBoundedStepsAndFillsWhenTheTimeIsOver) {
    E.Eng->random().Seed(7);
    const int Max = 20;
    const SearchRun R = Start(Max, 6.f, 9.f);
    ASSERT_EQ(R.Results, std::vector<bool>{true});
    // Done after the search time, within one more step's wait.
    EXPECT_GE(R.ResultAt, 6.f);
    EXPECT_LE(R.ResultAt, 6.f + MatchSearchController::MaxStepWait + 2 * Dt);
    // Integer division makes this 20 / 3 = 6, so the first frame must show at most 5.
    EXPECT_LT(R.Counts.front(), Max / 3);
    int Changes = 0;
    for (size_t I = 1; I < R.Counts.size(); ++I) {
        const int Step = R.Counts[I] - R.Counts[I - 1];
        if (R.Counts[I] == Max) {
            break; // the final jump to the full size
        }
        // Adds 1 only on a frame where the counter moved; the many frames between two steps add 0.
        Changes += Step != 0;
        EXPECT_LE(Step, 3) << I;                             // ceil(0.15 * 20)
        EXPECT_GE(Step, -((R.Counts[I - 1] + 9) / 10)) << I; // ceil(-0.1 * x)
        // Until the final jump the counter must stay at 19 or less, so a full match is never shown
        // early.
        EXPECT_LT(R.Counts[I], Max) << I;
    }
    // Without this, a counter that stood still and then jumped to 20 would pass the loop above.
    EXPECT_GE(Changes, 2);
    EXPECT_EQ(Search->BattlersCounter.x, Max);
    EXPECT_EQ(Panel->BattlersCurrentLabel->text, "20");
    EXPECT_EQ(Panel->BattlersMaxLabel->text, "/ 20");
    EXPECT_FLOAT_EQ(Panel->ProgressSlider->value(), 1.f);
    EXPECT_FALSE(Search->IsSearching());
}

TEST_F(MatchSearchTest, SameSeedSameSearch) {
    E.Eng->random().Seed(11);
    const std::vector<int> First = Start(12, 4.f, 6.f).Counts;
    // Counts only ever grows, so without clearing it the second history would begin with the first
    // one and could not be equal.
    Run = {};
    // The generator has moved on during the first search and must be set back right before the
    // second.
    E.Eng->random().Seed(11);
    const std::vector<int> Second = Start(12, 4.f, 6.f).Counts;
    EXPECT_EQ(First, Second);
}

// The end is noticed only when a step comes due. With a search time of 0.05 seconds the result
// therefore arrives after one step's wait, not at 0.05.
TEST_F(MatchSearchTest, ASearchShorterThanTheFirstWaitStillCompletesInOneStep) {
    const SearchRun R = Start(6, 0.05f, 2.f);
    ASSERT_EQ(R.Results, std::vector<bool>{true});
    EXPECT_GE(R.ResultAt, MatchSearchController::MinStepWait);
    EXPECT_LE(R.ResultAt, MatchSearchController::MaxStepWait + 2 * Dt);
    EXPECT_EQ(Search->BattlersCounter.x, 6);
}

TEST_F(MatchSearchTest, CancelHidesThePanelAndReportsFailureOnce) {
    Start(10, 5.f, 1.f);
    EXPECT_TRUE(Panel->gameObject().ActiveSelf());
    Search->Cancel();
    Search->Cancel(); // nothing runs any more
    // Eight more seconds run well past the planned end at 5, so a search that went on after the
    // cancel would add a second result here.
    Frames(8.f);
    EXPECT_EQ(Run.Results, std::vector<bool>{false});
    EXPECT_FALSE(Panel->gameObject().ActiveSelf());
    EXPECT_FALSE(Search->IsSearching());
    // A new search after a cancel runs from the start.
    Run = {};
    Start(10, 1.f, 4.f);
    EXPECT_EQ(Run.Results, std::vector<bool>{true});
}

// For 25 of 30, Lo is ceil(-2.5) = -2 and Hi is min(ceil(4.5), 30 - 25 - 1) = min(5, 4) = 4. For 5
// of 6 both ends are 0, so the counter waits one short of the full match.
TEST(BattlersDelta, StaysWithinItsBoundsAndTheMatchSize) {
    engine::Random Rng(3);
    struct Case {
        int X, Y, Lo, Hi;
    };
    // Lo = ceil(-0.1 x); Hi = min(ceil(0.15 y), y - x - 1).
    const Case Cases[] = {{0, 6, 0, 1},    {5, 6, 0, 0},    {9, 20, 0, 3},  {10, 20, -1, 3},
                          {25, 30, -2, 4}, {29, 30, -2, 0}, {0, 100, 0, 15}};
    for (const Case& C : Cases) {
        std::set<int> Seen;
        for (int I = 0; I < 400; ++I) {
            const int D = MatchSearchController::BattlersDelta(C.X, C.Y, Rng);
            ASSERT_GE(D, C.Lo) << C.X << "/" << C.Y;
            ASSERT_LE(D, C.Hi) << C.X << "/" << C.Y;
            Seen.insert(D);
        }
        // Both ends must turn up in 400 draws, which catches a range that is too narrow; the
        // checks in the loop catch only one that is too wide.
        EXPECT_TRUE(Seen.count(C.Lo) && Seen.count(C.Hi)) << C.X << "/" << C.Y;
    }
}

// --- names ---

std::filesystem::path WriteTable(const test::TempDir& Dir, const std::string& Json) {
    std::filesystem::create_directories(Dir.path() / "names");
    const auto File = Dir.path() / RandomNames::RelativePath;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Opening it truncates the file, so each call replaces the previous table.
    std::ofstream(File) << Json;
    return File;
}

TEST(RandomNames, ShippedTableIsCleanAndComplete) {
    test::TestEngine E{"orb-names"};
    const auto File = E.Eng->contentDir() / RandomNames::RelativePath;
    EXPECT_EQ(RandomNames::Check(File), std::vector<std::string>{});
    const RandomNames Table = RandomNames::Load(E.Eng->contentDir());
    // The exact size is pinned: adding or removing a name in the shipped table means changing this
    // number too.
    EXPECT_EQ(Table.Names.size(), 469u);
}

TEST(RandomNames, CheckReportsEveryBadEntry) {
    test::TempDir Dir("orb-names-bad");
    struct Case {
        const char* Json;
        const char* Expected;
    };
    // Each table has a single fault and must give exactly one message. Indexes count from zero,
    // and a repeated name is reported at its second place.
    const Case Cases[] = {
        {R"({"Names": ["Ok", "Ok"]})", "Names[1]: \"Ok\" is a duplicate"},
        {R"({"Names": ["Ok", ""]})", "Names[1]: is empty"},
        {R"({"Names": ["Averyveryverylongname"]})",
         "Names[0]: \"Averyveryverylongname\" is longer than 16 characters"},
        {R"({"Names": [3]})", "Names[0]: is not a string"},
        {R"({"Names": []})", "the table is empty"},
        {R"({"Names": ["Ok",)", "is not a JSON object with a \"Names\" list"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(RandomNames::Check(WriteTable(Dir, C.Json)), std::vector<std::string>{C.Expected})
            << C.Json;
    }
}

TEST(RandomNames, LoadSkipsBadEntriesAndFallsBackWithAnError) {
    test::TempDir Dir("orb-names-load");
    WriteTable(Dir, R"({"Names": ["Ok", "", "Ok", "Fine_Fox"]})");
    EXPECT_EQ(RandomNames::Load(Dir.path()).Names, (std::vector<std::string>{"Ok", "Fine_Fox"}));

    // Capturing starts after the first load, so the single error counted below belongs to the
    // missing table alone.
    LogCapture Capture;
    test::TempDir Empty("orb-names-none");
    const RandomNames Fallback = RandomNames::Load(Empty.path());
    EXPECT_FALSE(Fallback.Names.empty());
    EXPECT_EQ(Capture.CountAt(LogLevel::Error), 1u);
}

TEST(RandomNames, OneBattleNeverRepeatsANameUntilTheTableIsUsedUp) {
    RandomNames Table;
    Table.Names = {"A", "B", "C", "D", "E"};
    BotNameDraw Draw(Table);
    engine::Random Rng(5);
    std::set<std::string> Drawn;
    for (int I = 0; I < 5; ++I) {
        // The insert fails for a name already in the set, so five successes mean that all five
        // names were drawn once.
        EXPECT_TRUE(Drawn.insert(Draw.Next(Rng)).second);
    }
    // Exhausted: the draw starts over instead of failing.
    EXPECT_EQ(Drawn.count(Draw.Next(Rng)), 1u);
}

// --- start data and bot levels ---

EVO::EvoFormsSO TwoBranches() {
    EVO::EvoFormsSO Forms;
    for (int B = 0; B < 2; ++B) {
        for (int L = 0; L < 2; ++L) {
            EVO::FEvoForm F;
            // The UID spells branch and level: F00, F01, F10 and F11. A bot at its base form must
            // therefore have F00 or F10.
            F.Unit.UID = "F" + std::to_string(B) + std::to_string(L);
            F.EvoBranch = B;
            F.Lvl = L;
            Forms.AllForms.push_back(F);
        }
    }
    // Called once the list is complete, before the forms are handed to a roster.
    Forms.OnEnable();
    return Forms;
}

TEST(QuickMatchRoster, UserFirstThenBotsWithOwnTeamsNamesAndBaseForms) {
    const EVO::EvoFormsSO Forms = TwoBranches();
    RandomNames Names;
    Names.Names = {"Zesty_Dragon", "Clover_Otter", "Sleepwalker", "DGrabber", "Wooden_Man", "Sir Waffles"};
    QuickMatchRoster Roster(Names, &Forms);
    engine::Random Rng(9);
    EVO::FEvoForm UserForm;
    UserForm.Unit.UID = "F11";
    const CombatStartData Data = Roster.GenerateStartData("Player_1", UserForm, {4, 6}, Rng);

    EXPECT_EQ(Data.ActiveMaxPlayers, (Vector2Int{4, 6}));
    // The first number of the pair {4, 6} sets how many start: the user and three bots. The assert
    // also guards the indexing below.
    ASSERT_EQ(Data.Players.size(), 4u);
    EXPECT_EQ(Data.Players[0].HeroName, "Player_1");
    ASSERT_TRUE(Data.Players[0].Form());
    EXPECT_EQ(Data.Players[0].Form()->UID(), "F11");
    std::set<std::string> BotNames;
    for (int I = 0; I < 4; ++I) {
        const FCombatPlayer& P = Data.Players[static_cast<size_t>(I)];
        EXPECT_EQ(P.UID, I);
        EXPECT_EQ(P.TeamID, I);
        if (I > 0) {
            EXPECT_TRUE(BotNames.insert(P.HeroName).second) << P.HeroName;
            ASSERT_TRUE(P.Form());
            EXPECT_EQ(P.Form()->Lvl, 0) << P.Form()->UID();
        }
    }
    // A reused bot takes the next team and a name not yet seen in this battle.
    const FCombatPlayer Reused = Roster.NewBot(4, Rng);
    // Three of the six names are in use by now, so three are free and a repeat would be a real
    // failure. The same roster must be asked, as it made the first draws.
    EXPECT_EQ(Reused.TeamID, 4);
    EXPECT_EQ(BotNames.count(Reused.HeroName), 0u);

    LogCapture Capture;
    QuickMatchRoster NoForms(Names, nullptr);
    // Without forms a bot is still returned, only with no form set, and one warning is logged.
    EXPECT_FALSE(NoForms.NewBot(1, Rng).Form());
    EXPECT_EQ(Capture.CountAt(LogLevel::Warning), 1u);
}

TEST(QuickMatchRoster, BotLevelScalesWithPerformanceAndNeverLowers) {
    QuickMatchCombatSettingsSO Settings;
    Settings.AILevelScaleByPerfomance = {0.6f, 0.9f};
    struct Case {
        int BotLevel, UserLevel;
        float AvPerfomance;
        int Target, Gain;
    };
    // The share is interpolated between 0.6 and 0.9 by the performance, multiplied by the user's
    // level and rounded. The gain is the target minus the bot's level, but at least 0: level 12
    // against target 9 gives 0, not -3.
    const Case Cases[] = {
        {1, 10, 0.f, 6, 5},  // 0.6 * 10
        {1, 10, 1.f, 9, 8},  // 0.9 * 10
        {1, 10, 0.5f, 8, 7}, // 0.75 * 10 = 7.5 -> 8 (ties to even)
        {1, 5, 0.f, 3, 2},   // 3.0
        {1, 5, 1.f, 4, 3},   // 4.5 -> 4 (ties to even)
        {1, 10, -3.f, 6, 5}, // performance clamped to 0
        {1, 10, 7.f, 9, 8},  // and to 1
        {12, 10, 1.f, 9, 0}, // above the target: never lowered
        {9, 10, 1.f, 9, 0},  {1, 0, 1.f, 0, 0},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(
            QuickMatchRoster::BotTargetLevel(Settings.AILevelScaleByPerfomance, C.AvPerfomance, C.UserLevel),
            C.Target)
            << C.UserLevel << " " << C.AvPerfomance;
        EXPECT_EQ(QuickMatchRoster::BotLevelGain(C.BotLevel, C.UserLevel, C.AvPerfomance, Settings), C.Gain)
            << C.BotLevel << " " << C.UserLevel << " " << C.AvPerfomance;
    }
}

} // namespace
} // namespace Orb
