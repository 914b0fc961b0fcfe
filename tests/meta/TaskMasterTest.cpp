// The daily tasks: the first pack and the daily set, counting each kind of game event, the set's day
// across clock changes, claiming for road progress, the road's prizes and restart, swapping a claimed
// task after an ad, and claims that survive a killed process whole or not at all.

#include "core/ConfigAssets.h"
#include "engine/core/Log.h"
#include "meta/EvoTaskFactory.h"
#include "meta/TaskContentCheck.h"
#include "tests/meta/TasksWorld.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;
using engine::TimeSpan;
using Lumo::FTask;
using Lumo::Item;
using EState = FTask::EState;
using EDifficulty = FTask::EDifficulty;
using Orb::CombatResult;
using Orb::ECombatMode;

// Sets the three fields these tests vary; the rest of the result keeps its defaults, so a battle
// here counts through mode, outcome and kills alone.
CombatResult Battle(ECombatMode Mode, CombatResult::EResult Result, int Kills) {
    CombatResult R;
    R.Mode = Mode;
    R.Result = Result;
    R.PlayerStats.Kills = Kills;
    return R;
}

// Every test starts on an empty world with the task master already running. Most tests look tasks
// up by UID again after a restart, because RestartWithTasks builds a new master and a pointer into
// the old SaveData no longer holds.
class TaskMasterTest : public testing::Test {
protected:
    void SetUp() override { W.BeginWithTasks(); }
    Orb::test::TasksWorld W;

    // A UID missing from the current set gives -1, which no real progress equals, so a lost task
    // fails the comparison instead of passing as 0.
    int Progress(const char* UID) { return W.Task(UID) ? W.Task(UID)->Progress.Amount : -1; }
    // DISABLED stands for a missing task here; no test expects that state, so a missing one still
    // shows up as a failure.
    EState State(const char* UID) { return W.Task(UID) ? W.Task(UID)->State : EState::DISABLED; }
    // Completes a task by hand and claims it; its points go to the road.
    void CompleteAndClaim(const char* UID) {
        // The state is written straight into the saved set, without the event that would normally
        // complete the task, so Progress stays as it was. The claim goes by slot Index, not by
        // UID. A failed ASSERT leaves only this helper; the calling test runs on.
        FTask* T = W.Task(UID);
        ASSERT_NE(T, nullptr);
        T->State = EState::COMPLETE;
        ASSERT_TRUE(W.Tasks->ClaimReward(T->Index).has_value());
    }
};

// The eight prototypes of the test config are also its first pack, so the set is checked entry by
// entry, order included. Index must equal the position, since claims and swaps address a task by
// it.
TEST_F(TaskMasterTest, TheFirstStartGivesTheFirstPackAllEasyInOrder) {
    const auto& Data = W.Tasks->SaveData.Data;
    ASSERT_EQ(Data.size(), W.TasksConfig->FirstTasksPack.size());
    for (size_t i = 0; i < Data.size(); ++i) {
        EXPECT_EQ(Data[i].UID, W.TasksConfig->FirstTasksPack[i]);
        EXPECT_EQ(Data[i].Index, static_cast<int>(i));
        EXPECT_EQ(Data[i].Difficulty, EDifficulty::EASY);
        EXPECT_EQ(Data[i].State, EState::NEW);
        EXPECT_EQ(Data[i].Progress.Amount, 0);
    }
    EXPECT_EQ(W.Tasks->SaveData.Created, W.Clock->UtcNow());
    // The prototype asks for 5 to 5 and EASY multiplies by 1, so the drawn goal is exactly 5.
    EXPECT_EQ(W.Task("KILL_QM")->Progress.MaxAmount, 5);
    EXPECT_EQ(static_cast<int>(W.Tasks->ActiveTasks.size()), static_cast<int>(Data.size()));
}

TEST(TaskConfig, GoalsAndRewardsAreDrawnFromTheRangeScaledAndRoundedHalfToEven) {
    Lumo::TaskConfigSO C;
    C.AllTasks = {Orb::test::TaskProto("P", "OpenBox", "LootBox", "Any", 3, 6, 2)};
    C.AllTasks[0].Reward.MaxAmount = 2;
    // The first number of a pair scales the goal, the second the reward. MEDIUM takes the second
    // pair: goals times 1.5, points times 2.5.
    C.DifficultyMultipliers = {{1, 1}, {1.5f, 2.5f}};
    C.FillInDataTable();
    // A fixed seed keeps the draws the same on each run; 200 of them are plenty to hit each
    // possible goal, which the exact comparison of the set needs.
    engine::Random Rng(7);
    std::set<int> Goals;
    for (int i = 0; i < 200; ++i) {
        const auto T = C.GenerateByDifficulty(Rng, EDifficulty::MEDIUM, 4);
        ASSERT_TRUE(T.has_value());
        Goals.insert(T->Progress.MaxAmount);
        EXPECT_EQ(T->Reward.Amount, 5); // rnd(2.5 x 2) = 5
        EXPECT_EQ(T->Reward.MaxAmount, 5);
        EXPECT_EQ(T->Index, 4);
        EXPECT_EQ(T->Difficulty, EDifficulty::MEDIUM);
    }
    // The upper end of the range is not drawn: from 3 to 6 come 3, 4 and 5, which scale to 4.5, 6
    // and 7.5. A drawn 6 would add a 9 to the set. Halves go to the even neighbour, hence 4 and 8.
    EXPECT_EQ(Goals, (std::set<int>{4, 6, 8})); // rnd(4.5) = 4, 6, rnd(7.5) = 8
    // A difficulty past the multipliers scales by 0 and still asks for at least 1.
    const auto Past = C.GenerateByDifficulty(Rng, EDifficulty::VERY_HARD, 0);
    ASSERT_TRUE(Past.has_value());
    EXPECT_EQ(Past->Progress.MaxAmount, 1);
    // The reward has the same floor as the goal: 2 points times 0 would be 0, yet 1 is given.
    EXPECT_EQ(Past->Reward.Amount, 1);
}

TEST(TaskConfig, BadConfigsAreLoggedWithTheirTexts) {
    engine::Random Rng(1);
    {
        LogCapture Log;
        Lumo::TaskConfigSO Empty;
        Empty.FillInDataTable();
        EXPECT_TRUE(Log.Contains(LogLevel::Error, "Tasks config is empty!"));
        EXPECT_FALSE(Empty.GenerateNewTasks(Rng).has_value());
        EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to generate new tasks!"));
        // Two failures are kept apart. Without a blueprint there is no set at all (nullopt); with
        // a blueprint but no task to draw, the set exists and is empty, and the entry that could
        // not be filled is logged.
        Empty.TasksDifficultiesBlueprint = {EDifficulty::EASY};
        EXPECT_TRUE(Empty.GenerateNewTasks(Rng)->empty());
        EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to generate task!"));
    }
    LogCapture Log;
    Lumo::TaskConfigSO Twice;
    Twice.AllTasks = {Orb::test::TaskProto("A", "OpenBox", "LootBox", "Any", 1, 1),
                      Orb::test::TaskProto("A", "ResSpend", "Resource", "SOFT", 1, 1)};
    Twice.AllTasks.push_back(Orb::test::TaskProto("OFF", "OpenBox", "LootBox", "Any", 1, 1));
    Twice.AllTasks.back().State = EState::DISABLED;
    Twice.FillInDataTable();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Duplicated Tasks! A"));
    ASSERT_EQ(Twice.AvailableTasks.size(), 1u); // the first A; OFF stays out of random draws
    // The second A is a ResSpend task, so the kind shows which of the two was kept.
    EXPECT_EQ(Twice.Get("A")->ImplUID, "OpenBox");
    EXPECT_NE(Twice.Get("OFF"), nullptr);
}

// The steps share one world and build on each other, so the expected numbers are running totals
// and not the gain of a single step. Reordering or removing a step changes the totals of those
// after it.
TEST_F(TaskMasterTest, EachKindCountsOnlyItsOwnEvents) {
    struct Step {
        const char* What;
        std::function<void()> Do;
        std::vector<std::pair<const char*, int>> Expected; // progress after the step
    };
    // The paying step captures this by reference, so it has to outlive the list of steps.
    Item Remained;
    const std::vector<Step> Steps = {
        {"quick match won with 3 kills",
         [] {
             Orb::OrbGameInstance::OnCombatEndResult(
                 Battle(ECombatMode::QUICK_MATCH, CombatResult::EResult::WIN, 3));
         },
         {{"PLAY_QM", 1}, {"WIN_QM", 1}, {"KILL_QM", 3}, {"PLAY_ARCADE", 0}}},
        {"quick match lost with 4 kills",
         [] {
             // A lost match still counts as played and its kills still add up: 3 + 4 = 7, past the
             // goal of 5. Only the win count stays at 1.
             Orb::OrbGameInstance::OnCombatEndResult(
                 Battle(ECombatMode::QUICK_MATCH, CombatResult::EResult::LOSE, 4));
         },
         {{"PLAY_QM", 2}, {"WIN_QM", 1}, {"KILL_QM", 7}, {"PLAY_ARCADE", 0}}},
        {"arcade battle with kills",
         [] {
             // The two kills leave KILL_QM at 7, because that task counts quick matches only.
             Orb::OrbGameInstance::OnCombatEndResult(
                 Battle(ECombatMode::ARCADE, CombatResult::EResult::WIN, 2));
         },
         {{"PLAY_QM", 2}, {"WIN_QM", 1}, {"KILL_QM", 7}, {"PLAY_ARCADE", 1}}},
        {"boss duel",
         [] {
             // No task of the config names this mode, so neither the played counts nor the kills
             // move.
             Orb::OrbGameInstance::OnCombatEndResult(
                 Battle(ECombatMode::BOSS_DUEL, CombatResult::EResult::WIN, 1));
         },
         {{"PLAY_QM", 2}, {"PLAY_ARCADE", 1}, {"KILL_QM", 7}}},
        {"SOFT received",
         [this] { W.Usr->Inv->Add(Item("Resource", "SOFT", 60), false); },
         {{"GET_SOFT", 60}, {"SPEND_SOFT", 0}}},
        {"HARD received",
         [this] { W.Usr->Inv->Add(Item("Resource", "HARD", 9), false); },
         {{"GET_SOFT", 60}, {"SPEND_SOFT", 0}}},
        {"SOFT spent",
         [&] { ASSERT_TRUE(W.Usr->Inv->PayItem(Item("Resource", "SOFT", 40), Remained)); },
         {{"GET_SOFT", 60}, {"SPEND_SOFT", 40}}},
        {"a box opened twice",
         [this] { ASSERT_TRUE(W.Boxes->OpenBox(*Orb::Configs::GetBoxToOpen("CommonBox"), 2)); },
         {{"OPEN_BOX", 2}}},
        {"a form upgraded",
         [this] { W.Tasks->RelayItemUpgrade(Item("EvoForm", "WOLF_1", 0, 2)); },
         {{"UPGRADE_FORM", 1}}},
    };
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.What);
        S.Do();
        for (const auto& [UID, Amount] : S.Expected) {
            EXPECT_EQ(Progress(UID), Amount) << UID;
        }
    }
    // Reaching the goal completes a task; it keeps counting until claimed.
    for (const char* Done : {"PLAY_QM", "WIN_QM", "KILL_QM", "PLAY_ARCADE", "GET_SOFT", "SPEND_SOFT",
                             "OPEN_BOX", "UPGRADE_FORM"}) {
        EXPECT_EQ(State(Done), EState::COMPLETE) << Done;
    }
    // All eight tasks of the first pack are complete and none is claimed yet.
    EXPECT_EQ(W.Tasks->CompleteTasksCount(), 8);
    // Progress is kept through a quit.
    W.RestartWithTasks();
    EXPECT_EQ(Progress("KILL_QM"), 7);
    EXPECT_EQ(State("KILL_QM"), EState::COMPLETE);
}

// A new set comes only when the UTC day is later than the day of the saved set's Created; an
// earlier day never replaces it. After the set of 3 January 2027, going back to 3 January 2026
// keeps that set, and the next new one comes on 4 January 2027. Each move therefore depends on the
// sets left by the moves before it.
TEST_F(TaskMasterTest, TheSetIsRegeneratedOnceOnTheFirstStartOfEachUtcDay) {
    // Wall clock moves, each followed by a restart: whether a new set came.
    struct Move {
        const char* What;
        DateTime Utc;
        bool bNewSet;
    };
    const std::vector<Move> Moves = {
        {"later the same day", DateTime::FromCivil(2026, 1, 1, 23, 59, 0), false},
        {"past midnight", DateTime::FromCivil(2026, 1, 2, 0, 1, 0), true},
        {"again that day", DateTime::FromCivil(2026, 1, 2, 9, 0, 0), false},
        {"back two days", DateTime::FromCivil(2025, 12, 31, 9, 0, 0), false},
        {"forward to that day again", DateTime::FromCivil(2026, 1, 2, 20, 0, 0), false},
        {"the next day", DateTime::FromCivil(2026, 1, 3, 8, 0, 0), true},
        {"a year ahead", DateTime::FromCivil(2027, 1, 3, 8, 0, 0), true},
        {"back to the true day", DateTime::FromCivil(2026, 1, 3, 9, 0, 0), false},
        {"the day after the year-ahead set", DateTime::FromCivil(2027, 1, 4, 8, 0, 0), true},
    };
    // Gives the saved set a trace of play that a freshly built one would not have.
    W.Task("PLAY_QM")->Progress.Amount = 1;
    for (const Move& M : Moves) {
        SCOPED_TRACE(M.What);
        // A copy, not a reference: the restart below replaces the task master that owns this data.
        const Lumo::FUserTasks Before = W.Tasks->SaveData;
        // The clock moves before the restart, so the old run still saves while the new day has
        // begun. That save must not touch the set; only the start may replace it.
        W.Clock->SetUtc(M.Utc);
        W.RestartWithTasks();
        const Lumo::FUserTasks& After = W.Tasks->SaveData;
        if (!M.bNewSet) {
            EXPECT_EQ(After, Before);
            continue;
        }
        EXPECT_EQ(After.Created, M.Utc);
        // The daily set is shorter than the first pack: 3 entries (EASY, MEDIUM, HARD) in place of
        // 8.
        ASSERT_EQ(After.Data.size(), 3u); // one per blueprint entry
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(After.Data[static_cast<size_t>(i)].Index, i);
            EXPECT_EQ(After.Data[static_cast<size_t>(i)].Difficulty,
                      W.TasksConfig->TasksDifficultiesBlueprint[static_cast<size_t>(i)]);
            EXPECT_EQ(After.Data[static_cast<size_t>(i)].State, EState::NEW);
        }
    }
}

TEST_F(TaskMasterTest, ADayChangeWhileRunningChangesNothingUntilTheNextStart) {
    const Lumo::FUserTasks Before = W.Tasks->SaveData;
    W.Clock->Advance(TimeSpan::FromDays(1));
    W.Wait(5);
    Orb::OrbGameInstance::Save();
    EXPECT_EQ(W.Tasks->SaveData, Before);
    // The world starts at noon UTC. A whole day leaves the time of day alone and the wait takes 5
    // seconds: 43200 - 5 = 43195.
    EXPECT_EQ(W.Tasks->SecondsToNextDay(), 12 * 3600 - 5);
}

TEST_F(TaskMasterTest, ClaimingMovesTheRoadOnceAndOnlyForCompleteTasks) {
    FTask* Win = W.Task("WIN_QM");
    // Put into a known unfinished state, since the refusal logs the state's name.
    Win->State = EState::IDLE;
    {
        LogCapture Log;
        EXPECT_FALSE(W.Tasks->ClaimReward(Win->Index).has_value());
        EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to get reward! Wrong state: IDLE"));
        EXPECT_FALSE(W.Tasks->ClaimReward(42).has_value());
        EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to claim reward on task Index: 42"));
    }
    EXPECT_EQ(W.Tasks->RewardRoad->CurrentAmount, 0);
    // One win reaches the goal of 1. The kills are 0 so that only the played and won tasks move.
    Orb::OrbGameInstance::OnCombatEndResult(Battle(ECombatMode::QUICK_MATCH, CombatResult::EResult::WIN, 0));
    ASSERT_EQ(State("WIN_QM"), EState::COMPLETE);
    const int TaskPoints = W.Amount("TASK_POINTS");
    const auto Reward = W.Tasks->ClaimReward(Win->Index);
    ASSERT_TRUE(Reward.has_value());
    EXPECT_EQ(Reward->Amount, 10);
    EXPECT_EQ(State("WIN_QM"), EState::REWARD_CLAIMED);
    EXPECT_EQ(W.Tasks->RewardRoad->CurrentAmount, 10);
    EXPECT_EQ(W.Amount("TASK_POINTS"), TaskPoints); // points live on the road only
    {
        LogCapture Log;
        EXPECT_FALSE(W.Tasks->ClaimReward(Win->Index).has_value());
        EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to get reward! Wrong state: REWARD_CLAIMED"));
    }
    // A claimed task counts no more, and the claim is kept through a quit without a later save.
    Orb::OrbGameInstance::OnCombatEndResult(Battle(ECombatMode::QUICK_MATCH, CombatResult::EResult::WIN, 0));
    EXPECT_EQ(Progress("WIN_QM"), 1);
    // Quitting without a save means that what is read back was written by the claim itself.
    W.RestartWithTasks(false);
    EXPECT_EQ(State("WIN_QM"), EState::REWARD_CLAIMED);
    EXPECT_EQ(W.Tasks->RewardRoad->CurrentAmount, 10);
}

// The road's levels lie at 0, 20, 50 and 90 points and each claimed task brings 10. Two claims
// reach level 1, seven (70) reach level 2, and all eight (80) still fall short of level 3.
// ClaimRoadPrize takes the level's index; level 0 carries no prize.
TEST_F(TaskMasterTest, RoadPrizesAreGrantedOnceAndTheRoadRestartsAfterItsLastLevel) {
    EXPECT_FALSE(W.Tasks->ClaimRoadPrize(1).has_value()); // not reached
    for (const char* UID : {"PLAY_QM", "WIN_QM"}) {
        CompleteAndClaim(UID);
    }
    const int Soft = W.Amount("SOFT");
    ASSERT_EQ(W.Tasks->ClaimRoadPrize(1), Item("Resource", "SOFT", 100));
    EXPECT_EQ(W.Amount("SOFT"), Soft + 100);
    // The points are still there, but ClaimedReward now marks level 1 as taken, so a second claim
    // gives nothing.
    EXPECT_FALSE(W.Tasks->ClaimRoadPrize(1).has_value());
    EXPECT_EQ(W.Amount("SOFT"), Soft + 100);

    for (const char* UID : {"KILL_QM", "PLAY_ARCADE", "GET_SOFT", "SPEND_SOFT", "OPEN_BOX"}) {
        CompleteAndClaim(UID);
    }
    ASSERT_EQ(W.Tasks->RewardRoad->CurrentAmount, 70);
    // The box prize is opened at once: its reward lands in the inventory and counts as an opened box.
    const int Before = W.Amount("SOFT") + W.Amount("HARD");
    ASSERT_EQ(W.Tasks->ClaimRoadPrize(2), Item("LootBox", "CommonBox", 1));
    // The sum of both currencies is compared, so the check does not depend on which of the two the
    // box gave.
    EXPECT_GT(W.Amount("SOFT") + W.Amount("HARD"), Before);
    EXPECT_EQ(W.Boxes->SlotCount() - W.Boxes->FreeSlotsAmount(), 1); // only the supply box: nothing queued

    CompleteAndClaim("UPGRADE_FORM");
    W.Tasks->SaveData.Data[0].State = EState::COMPLETE; // PLAY_QM's slot again: claimed already
    const int Hard = W.Amount("HARD");
    LogCapture Log;
    ASSERT_EQ(W.Tasks->RewardRoad->CurrentAmount, 80);
    EXPECT_FALSE(W.Tasks->ClaimRoadPrize(3).has_value());
    // All eight tasks are used up, so the missing points are reported to the road directly: 80 +
    // 15 = 95, past the 90 of the last level.
    W.Tasks->RewardRoad->ReportProgress(15);
    ASSERT_EQ(W.Tasks->ClaimRoadPrize(3), Item("Resource", "HARD", 5));
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Init new reward road!"));
    EXPECT_EQ(W.Amount("HARD"), Hard + 5);
    // The new road starts from 0: the 5 points beyond level 3 are not carried over.
    EXPECT_EQ(W.Tasks->RewardRoad->CurrentAmount, 0);
    EXPECT_EQ(W.Tasks->RewardRoad->CurrentLevel, 0);
    // ClaimedReward holds the index of the last claimed level; -1 means that none is claimed on
    // this road.
    EXPECT_EQ(W.Tasks->RewardRoad->ClaimedReward, -1);
    // The new road's first prize needs its points again; nothing is granted twice across a quit.
    W.RestartWithTasks();
    EXPECT_EQ(W.Tasks->RewardRoad->CurrentAmount, 0);
    EXPECT_EQ(W.Tasks->RewardRoad->ClaimedReward, -1);
    EXPECT_FALSE(W.Tasks->ClaimRoadPrize(3).has_value());
    EXPECT_EQ(W.Amount("HARD"), Hard + 5);
}

TEST_F(TaskMasterTest, AClaimedTaskIsSwappedOnlyAfterAFinishedAd) {
    auto Ads = std::make_shared<Orb::test::FakeRewardedAd>();
    Orb::InstallRewardedAds(Ads);
    FTask* Kill = W.Task("KILL_QM");
    const int Index = Kill->Index;
    // The first pack is all EASY, so a HARD replacement can only have taken its difficulty from
    // the task it replaces.
    Kill->Difficulty = EDifficulty::HARD;
    int Calls = 0;
    // A task that is not claimed is refused before an ad is asked for, yet the callback still
    // runs, with false. A caller can rely on hearing back on this path too.
    W.Tasks->ReplaceTaskByAd(Index, [&](Orb::ERewardedAdResult, bool bReplaced) {
        ++Calls;
        EXPECT_FALSE(bReplaced);
    });
    EXPECT_TRUE(Ads->Shown.empty()); // not claimed yet: no ad
    Kill->State = EState::COMPLETE;
    ASSERT_TRUE(W.Tasks->ClaimReward(Index).has_value());
    for (const auto Outcome : {Orb::ERewardedAdResult::FAILED, Orb::ERewardedAdResult::DISMISSED}) {
        // The fake is given one outcome ahead of each ad; an ad that fails or is closed early
        // leaves the claimed task in its slot, free for another try.
        Ads->Outcomes.push_back(Outcome);
        W.Tasks->ReplaceTaskByAd(Index, [&](Orb::ERewardedAdResult R, bool bReplaced) {
            ++Calls;
            EXPECT_EQ(R, Outcome);
            EXPECT_FALSE(bReplaced);
        });
        EXPECT_EQ(W.Tasks->SaveData.Get(Index)->State, EState::REWARD_CLAIMED);
    }
    Ads->Outcomes.push_back(Orb::ERewardedAdResult::FINISHED);
    W.Tasks->ReplaceTaskByAd(Index, [&](Orb::ERewardedAdResult, bool bReplaced) {
        ++Calls;
        EXPECT_TRUE(bReplaced);
    });
    // One refusal, two ads without success and one finished ad: each call answers exactly once,
    // and before ReplaceTaskByAd returns. Only three of the four showed an ad.
    EXPECT_EQ(Calls, 4);
    EXPECT_EQ(Ads->Shown, (std::vector<std::string>{"refresh_task", "refresh_task", "refresh_task"}));
    const FTask* New = W.Tasks->SaveData.Get(Index);
    ASSERT_NE(New, nullptr);
    EXPECT_EQ(New->State, EState::NEW);
    EXPECT_EQ(New->Difficulty, EDifficulty::HARD);
    EXPECT_EQ(New->Progress.Amount, 0);
    // The new task is saved with its slot.
    const std::string NewUID = New->UID;
    // No save on the way out: the swap has to have stored the new task on its own.
    W.RestartWithTasks(false);
    EXPECT_EQ(W.Tasks->SaveData.Get(Index)->UID, NewUID);
    // The ad provider is set outside this fixture's world, so it is taken out here to keep the
    // fake from reaching later tests.
    Orb::InstallRewardedAds(nullptr);
}

TEST_F(TaskMasterTest, AKindNoImplementationCountsIsNeverGiven) {
    // The running master works on its own copy of the config, so these edits take effect only at
    // the next start.
    W.TasksConfig->AllTasks.push_back(Orb::test::TaskProto("BOGUS", "Teleport", "QM", "Play", 1, 1));
    W.TasksConfig->FirstTasksPack = {"BOGUS", "WIN_QM"};
    W.TasksConfig->FillInDataTable();
    // Quit comes before the folder is emptied, so that nothing written on the way out survives.
    // With no saved set, the next start is a first start and hands out FirstTasksPack; the restart
    // passes false to add no save of its own.
    W.Quit();
    std::filesystem::remove_all(W.Dir.path());
    std::filesystem::create_directories(W.Dir.path());
    LogCapture Log;
    W.RestartWithTasks(false);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unknown task kind, the task is never given"));
    // The pack still has two tasks: the place of BOGUS goes to a task of a known kind and is not
    // left empty.
    ASSERT_EQ(W.Tasks->SaveData.Data.size(), 2u);
    for (const FTask& T : W.Tasks->SaveData.Data) {
        EXPECT_TRUE(EVO::EvoTaskFactory::IsKnownKind(T.ImplUID)) << T.UID;
    }
    EXPECT_EQ(W.Tasks->ActiveTasks.size(), 2u);
}

// Runs Claim in a child on the same data folder and kills it when Hook fires; the parent then reads
// the folder back.
template <class Arm> void ClaimKilledMidway(Orb::test::TasksWorld& W, Arm ArmAndClaim) {
    // The parent quits first, so the folder is complete and only the child works on it. The child
    // gets its own copy of memory, which makes the folder the only thing it can hand back.
    W.Quit();
    const pid_t Child = fork();
    if (Child == 0) {
        W.RestartWithTasks(false);
        // Runs after the child's restart because the hook must be attached to the objects that
        // restart has just built; one attached earlier would sit on the old ones.
        ArmAndClaim();
        // _exit skips destructors and exit handlers, so the child neither saves nor goes on
        // running the parent's tests. Its normal exit makes WIFSIGNALED false, which fails the
        // test when the kill never happened.
        _exit(3); // the hook never fired
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_TRUE(WIFSIGNALED(Status));
    W.RestartWithTasks(false);
}

TEST_F(TaskMasterTest, AKilledRoadClaimKeepsNeitherTheMarkNorThePrize) {
    CompleteAndClaim("PLAY_QM");
    CompleteAndClaim("WIN_QM");
    const int Soft = W.Amount("SOFT");
    ClaimKilledMidway(W, [&W = W] {
        // After the road's mark and the prize were written, before the transaction ends.
        static engine::Connection Kill;
        // SIGKILL cannot be handled, so no destructor, rollback or later save runs in the child.
        // What the parent finds is what had reached the folder by then.
        Kill = W.Usr->Inv->EventOnResChange.Add([](const Item&, int, bool) { raise(SIGKILL); });
        W.Tasks->ClaimRoadPrize(1);
    });
    EXPECT_EQ(W.Amount("SOFT"), Soft);
    // Mark and prize must go together: a mark alone would lose the prize, and a prize alone could
    // be claimed a second time.
    EXPECT_EQ(W.Tasks->RewardRoad->ClaimedReward, -1);
    // Claimed again: granted once.
    ASSERT_TRUE(W.Tasks->ClaimRoadPrize(1).has_value());
    W.RestartWithTasks(false);
    EXPECT_EQ(W.Amount("SOFT"), Soft + 100);
    EXPECT_EQ(W.Tasks->RewardRoad->ClaimedReward, 1);
}

TEST_F(TaskMasterTest, AKilledTaskClaimKeepsTheTaskClaimableAndTheRoadAsItWas) {
    W.Task("WIN_QM")->State = EState::COMPLETE;
    // The child starts from the folder and not from this memory, so the COMPLETE state has to be
    // on disk before the fork.
    Orb::OrbGameInstance::Save();
    // Taken as a plain number, because the task it comes from goes away with the master when the
    // helper quits.
    const int Index = W.Task("WIN_QM")->Index;
    ClaimKilledMidway(W, [&W = W, Index] {
        static engine::Connection Kill;
        // The road has taken the points; the set and the road are not yet committed.
        Kill = W.Tasks->RewardRoad->EventOnProgressChange.Add(
            [](const Item&, int, int, int) { raise(SIGKILL); });
        W.Tasks->ClaimReward(Index);
    });
    // Both sides stay as before the claim. If the road kept its 10 points while the task was still
    // COMPLETE, claiming again would count them twice.
    EXPECT_EQ(State("WIN_QM"), EState::COMPLETE);
    EXPECT_EQ(W.Tasks->RewardRoad->CurrentAmount, 0);
}

// Checks the game's own task content, not the test config, so an edit to the content that breaks
// the task master's needs fails here.
TEST(TaskContent, TheAuthoredTasksAndRoadAreComplete) {
    std::string Error;
    const auto Config = Orb::ConfigAssets::Parse<Lumo::TaskConfigSO>(
        Orb::ConfigAssets::ContentDir(), Lumo::ATaskMaster::ConfigAssetName, Error);
    ASSERT_NE(Config, nullptr) << Error;
    ASSERT_TRUE(Config->RewardRoadConfig);
    EXPECT_GE(Config->RewardRoadConfig->Levels.size(), 3u);
    EXPECT_FALSE(Config->TasksDifficultiesBlueprint.empty());
    // One pair for each of EASY, MEDIUM, HARD and VERY_HARD. A difficulty without a pair scales by
    // 0, which would leave its goal and reward at the minimum of 1.
    EXPECT_EQ(Config->DifficultyMultipliers.size(), 4u);
    for (const FTask& T : Config->AllTasks) {
        EXPECT_TRUE(EVO::EvoTaskFactory::IsKnownKind(T.ImplUID)) << T.UID;
        EXPECT_TRUE(T.Valid()) << T.UID;
    }
    for (const std::string& UID : Config->FirstTasksPack) {
        EXPECT_NE(Config->Get(UID), nullptr) << UID;
    }
}

} // namespace

namespace {

// Each case spoils one thing in a fresh copy of the test config and expects exactly one line about
// it, so a fault must neither go unnoticed nor set off further messages.
TEST(TaskContentCheck, EachFaultOfATaskConfigIsNamed) {
    struct Case {
        const char* What;
        std::function<void(Lumo::TaskConfigSO&)> Break;
        const char* Line;
    };
    const std::vector<Case> Cases = {
        {"unknown kind", [](auto& C) { C.AllTasks[0].ImplUID = "Teleport"; },
         "task 'PLAY_QM' has the unknown kind 'Teleport'"},
        {"inverted goal", [](auto& C) { C.AllTasks[1].Progress = Lumo::Item("QM", "Win", 5, 2); },
         "task 'WIN_QM' needs a goal range"},
        {"no reward", [](auto& C) { C.AllTasks[2].Reward.Amount = 0; },
         "task 'KILL_QM' needs a reward range"},
        {"twice", [](auto& C) { C.AllTasks.push_back(C.AllTasks[0]); }, "task 'PLAY_QM' is listed twice"},
        {"first pack", [](auto& C) { C.FirstTasksPack.push_back("NOPE"); },
         "FirstTasksPack names the unknown task 'NOPE'"},
        {"no blueprint", [](auto& C) { C.TasksDifficultiesBlueprint.clear(); },
         "TasksDifficultiesBlueprint is empty"},
        {"multipliers", [](auto& C) { C.DifficultyMultipliers.pop_back(); }, "DifficultyMultipliers needs"},
        {"no road", [](auto& C) { C.RewardRoadConfig = {}; }, "RewardRoadConfig is missing"},
    };
    // The unspoiled config must give no lines; otherwise the single line expected below could come
    // from the config and not from the case.
    EXPECT_TRUE(Orb::ValidateTasks(*Orb::test::TestTasksConfig(), nullptr).empty());
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        auto Config = Orb::test::TestTasksConfig();
        C.Break(*Config);
        const std::vector<std::string> Lines = Orb::ValidateTasks(*Config, nullptr);
        ASSERT_EQ(Lines.size(), 1u) << (Lines.empty() ? "" : Lines[0]);
        // Only a part of the line is compared, so the wording around it may change without
        // touching the cases.
        EXPECT_NE(Lines[0].find(C.Line), std::string::npos) << Lines[0];
    }
}

} // namespace
