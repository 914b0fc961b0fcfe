/*
 * Checks a ladder of reward levels in two layers: the configuration, which turns an amount into a
 * level, an interval and a prize, and the progress counter built over it, which holds the amount,
 * level and claim mark. Road() makes the ladders for both. Each counter is given a starting amount
 * by Init, and is then moved by reports, forced levels or claims. The saving tests run inside an
 * engine fixture, because the counters are kept in the engine's preferences under names made from
 * the configuration's Key.
 */
#include "core/Persistence.h"
#include "engine/core/Log.h"
#include "meta/AProgress.h"
#include "meta/ProgressConfigSO.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lumo::Item;
using Orb::AProgress;
using Orb::ProgressConfigSO;
using Json = nlohmann::ordered_json;

// Stands for the upper end of an interval that has no higher threshold, as on the top level.
constexpr int Open = ProgressConfigSO::NoNextRequired;

// Only odd levels carry a prize, worth ten times their index: {0, 100, 250} pays 10 on level 1 and
// nothing on levels 0 and 2. Tests can thus meet both kinds of level on one ladder.
std::shared_ptr<ProgressConfigSO> Road(std::vector<int> Required, std::string Key = "TestRoad") {
    auto Config = std::make_shared<ProgressConfigSO>();
    Config->Key = std::move(Key);
    Config->ProgressItem = Item("Resource", "RATING");
    for (size_t i = 0; i < Required.size(); ++i) {
        Orb::ProgressLevel L;
        L.Required = Required[i];
        if (i % 2 == 1) {
            L.Reward = Item("Resource", "SOFT", static_cast<int>(i) * 10);
        }
        Config->Levels.push_back(L);
    }
    return Config;
}

// One amount with the level and interval it must give. The lower bound belongs to the level and
// the upper bound already belongs to the next.
struct LevelCase {
    int Amount;
    int Level;
    int CurrentRequired;
    int NextRequired;
};

TEST(ProgressConfig, LevelFromAmountAtThresholdEdges) {
    const auto Config = Road({0, 100, 250});
    // Reaching a threshold exactly is enough: 99 is still level 0 and 100 is level 1. An amount of
    // -1 lies below the first threshold and gives level -1 with both bounds 0.
    const std::vector<LevelCase> Cases = {
        {-1, -1, 0, 0},     {0, 0, 0, 100},      {99, 0, 0, 100},     {100, 1, 100, 250},
        {249, 1, 100, 250}, {250, 2, 250, Open}, {400, 2, 250, Open},
    };
    for (const auto& C : Cases) {
        // -7 is not an expected bound in the table, so an output that GetLevel failed to set would
        // show up.
        int Current = -7;
        int Next = -7;
        EXPECT_EQ(Config->GetLevel(C.Amount, Current, Next), C.Level) << C.Amount;
        EXPECT_EQ(Current, C.CurrentRequired) << C.Amount;
        EXPECT_EQ(Next, C.NextRequired) << C.Amount;
    }
    int Current = -7;
    int Next = -7;
    // A ladder without levels gives -1 for any amount, but its interval is open, unlike the 0 to 0
    // below the first level of a filled one.
    EXPECT_EQ(ProgressConfigSO().GetLevel(10, Current, Next), -1);
    EXPECT_EQ(Current, 0);
    EXPECT_EQ(Next, Open);
}

TEST(ProgressConfig, IntervalsAndRewardsOutsideTheListAreNone) {
    const auto Config = Road({0, 100, 250});
    EXPECT_EQ(Config->GetExpValesForLevel(-1), std::nullopt);
    EXPECT_EQ(Config->GetExpValesForLevel(0), std::make_pair(0, 100));
    EXPECT_EQ(Config->GetExpValesForLevel(1), std::make_pair(100, 250));
    // An interval needs the following threshold, so the top level has none here, although GetLevel
    // reports it as open.
    EXPECT_EQ(Config->GetExpValesForLevel(2), std::nullopt);
    EXPECT_EQ(Config->GetReward(-1), std::nullopt);
    EXPECT_EQ(Config->GetReward(0), std::nullopt); // a plain rung
    EXPECT_EQ(Config->GetReward(1), Item("Resource", "SOFT", 10));
    EXPECT_EQ(Config->GetReward(3), std::nullopt);
}

TEST(ProgressConfig, ReadsAuthoredRecordAndTreatsBlankPrizeAsNone) {
    // The prize is absent in two ways, as null and as an item with blank Type and UID. Both must
    // read as no prize, so that nobody is offered an empty item.
    const auto J = Json::parse(R"({"Key":"League_1","ProgressItem":{"Type":"Resource","UID":"RATING"},
        "Levels":[{"Required":0,"Reward":null},{"Required":50,"Reward":{"Type":"","UID":""}},
                  {"Required":90,"Reward":{"Type":"LootBox","UID":"COMMON_BOX","Amount":1}}]})");
    const auto Config = J.get<ProgressConfigSO>();
    EXPECT_EQ(Config.Key, "League_1");
    ASSERT_EQ(Config.Levels.size(), 3u);
    EXPECT_FALSE(Config.Levels[0].Reward);
    EXPECT_FALSE(Config.Levels[1].Reward);
    EXPECT_EQ(Config.GetReward(2), Item("LootBox", "COMMON_BOX", 1));
    EXPECT_EQ(Json(Config).get<ProgressConfigSO>(), Config);
    // A threshold of the wrong type raises an exception and is not read as 0.
    EXPECT_THROW(Json::parse(R"({"Levels":[{"Required":"many"}]})").get<ProgressConfigSO>(), Json::exception);
}

TEST(Progress, InitSetsIntervalAndKeys) {
    const auto Config = Road({0, 100, 250});
    const std::vector<LevelCase> Cases = {{0, 0, 0, 100}, {100, 1, 100, 250}, {400, 2, 250, Open}};
    for (const auto& C : Cases) {
        AProgress P(Config);
        P.Init(C.Amount);
        EXPECT_EQ(P.CurrentLevel, C.Level) << C.Amount;
        EXPECT_EQ(P.CurrentAmount, C.Amount);
        // The interval is packed into an item: Amount is the threshold of the current level and
        // MaxAmount that of the next.
        EXPECT_EQ(P.CurrentInterval, Item("Resource", "RATING", C.CurrentRequired, C.NextRequired));
    }
    AProgress P(Config);
    P.Init(0);
    EXPECT_EQ(P.KeyProgress, "TestRoad_Progress");
    EXPECT_EQ(P.KeyLevel, "TestRoad_Level");
    EXPECT_EQ(P.KeyClaimedRewardIndex, "TestRoad_RwdIndex");
    // The mark is the index of the highest claimed level, and level 0 is a real index, so -1 means
    // nothing claimed.
    EXPECT_EQ(P.ClaimedReward, -1);
}

TEST(Progress, ReportGainsSeveralLevelsAndRaisesTheEvent) {
    AProgress P(Road({0, 100, 250}));
    P.Init(0);
    std::vector<std::vector<int>> Events;
    auto Conn = P.EventOnProgressChange.Add([&](const Item& Interval, int Amount, int Level, int Delta) {
        Events.push_back({Interval.Amount, Interval.MaxAmount, Amount, Level, Delta});
    });
    // 300 passes both 100 and 250 in one report. The return value is the number of levels gained,
    // and a single event carries the whole step.
    EXPECT_EQ(P.ReportProgress(300), 2);
    EXPECT_EQ(P.CurrentLevel, 2);
    EXPECT_EQ(P.CurrentInterval.Amount, 250);
    EXPECT_EQ(P.CurrentInterval.MaxAmount, Open);
    // The event is raised even when no level is gained, with a delta of 0 and the new total of
    // 305.
    EXPECT_EQ(P.ReportProgress(5), 0);
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[0], (std::vector<int>{250, Open, 300, 2, 2}));
    EXPECT_EQ(Events[1], (std::vector<int>{250, Open, 305, 2, 0}));
}

TEST(Progress, LevelsNeverGoDown) {
    AProgress P(Road({0, 100, 250}));
    P.Init(0);
    EXPECT_EQ(P.ReportProgress(100), 1);
    // The amount does fall, to 50, which by itself would be level 0. Level and interval stay, so
    // the amount may lie below the interval's lower bound.
    EXPECT_EQ(P.ReportProgress(-50), 0);
    EXPECT_EQ(P.CurrentAmount, 50);
    EXPECT_EQ(P.CurrentLevel, 1);
    EXPECT_EQ(P.CurrentInterval.Amount, 100);
    EXPECT_EQ(P.CurrentInterval.MaxAmount, 250);
}

TEST(Progress, ForcedLevelIsKeptUntilTheAmountPassesAHigherOne) {
    AProgress P(Road({0, 100, 250, 500}));
    P.Init(0);
    // Only the level and interval move and the amount stays at 0. The later reports bring it to
    // 120 and then 520, which passes 500 and gains the one level from 2 to 3.
    P.SetLevel(2);
    EXPECT_EQ(P.CurrentInterval.Amount, 250);
    EXPECT_EQ(P.CurrentInterval.MaxAmount, 500);
    EXPECT_EQ(P.ReportProgress(120), 0); // level 1 by amount: nothing lost, nothing gained
    EXPECT_EQ(P.CurrentLevel, 2);
    EXPECT_EQ(P.ReportProgress(400), 1);
    EXPECT_EQ(P.CurrentLevel, 3);

    LogCapture Log;
    P.SetLevel(3); // the top has no next level
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Something went wrong here!"));
    // The error does not undo the call: the level stands and its interval is open.
    EXPECT_EQ(P.CurrentLevel, 3);
    EXPECT_EQ(P.CurrentInterval.Amount, 500);
    EXPECT_EQ(P.CurrentInterval.MaxAmount, Open);
}

TEST(Progress, ClaimingIsAHighWaterMark) {
    AProgress P(Road({0, 100, 250, 400, 600}));
    P.Init(450);
    // 450 reaches levels 0 to 3, and all four are counted although levels 0 and 2 carry no prize.
    // The count is of levels to claim, not of items to receive.
    EXPECT_EQ(P.ClaimableRewardsCount(), 4);
    P.ClaimReward(3);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_TRUE(P.IsRewardClaimed(i)) << i;
        EXPECT_FALSE(P.CanClaimReward(i)) << i;
    }
    P.ClaimReward(1); // a lower claim does not lower the mark
    EXPECT_EQ(P.ClaimedReward, 3);
    EXPECT_FALSE(P.CanClaimReward(4)); // not reached yet
    EXPECT_EQ(P.ClaimableRewardsCount(), 0);
    EXPECT_EQ(P.GetReward(3), Item("Resource", "SOFT", 30));
}

// GoogleTest builds a new fixture for each test, so each one starts with its own engine.
class ProgressSaveTest : public testing::Test {
protected:
    Orb::test::TestEngine World{"orb-meta"};
};

TEST_F(ProgressSaveTest, CountersReloadInANewRun) {
    const auto Config = Road({0, 100, 250});
    {
        // The inner scope destroys the first counter before the restart, so the values read below
        // can only come from storage.
        AProgress P(Config);
        P.Init(0);
        P.ReportProgress(120);
        P.ClaimReward(1);
        P.Save();
    }
    World.Restart();
    AProgress P(Config);
    P.Init(0);
    // Load replaces the amount of 0 set by Init, and the interval must match the stored level 1
    // again.
    P.Load();
    EXPECT_EQ(P.CurrentAmount, 120);
    EXPECT_EQ(P.CurrentLevel, 1);
    EXPECT_EQ(P.ClaimedReward, 1);
    EXPECT_EQ(P.CurrentInterval, Item("Resource", "RATING", 100, 250));
    // Stored scrambled, never as plain integers under the bare keys.
    EXPECT_TRUE(World.Eng->prefs().HasKey("TestRoad_Progress_cr"));
    EXPECT_FALSE(World.Eng->prefs().HasKey("TestRoad_Progress"));
}

TEST_F(ProgressSaveTest, NothingStoredLoadsDefaults) {
    AProgress P(Road({0, 100, 250}));
    P.Init(0);
    LogCapture Log;
    P.Load();
    EXPECT_EQ(P.CurrentAmount, 0);
    EXPECT_EQ(P.CurrentLevel, 0);
    EXPECT_EQ(P.ClaimedReward, -1);
    EXPECT_EQ(P.CurrentInterval, Item("Resource", "RATING", 0, 100));
    // Missing values are the normal state of a first run and must not be logged as an error.
    EXPECT_EQ(Log.CountAt(LogLevel::Error), 0u);
}

TEST_F(ProgressSaveTest, ALevelWithoutAFollowingOneIsLoggedAndGetsAnOpenInterval) {
    // The save's interval needs a following level; without one the line is written and the interval
    // is open (the top level, below the first).
    struct Case {
        int amount, level;
        Item interval;
    } cases[] = {
        {300, 2, Item("Resource", "RATING", 250, Open)},
        {0, -1, Item("Resource", "RATING", 0, 0)},
    };
    const auto Config = Road({0, 100, 250});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Writing the three values directly gives Load combinations that normal play on this
        // ladder would not save, such as amount 0 with level -1.
        Lumo::Persistence::SaveEncrypted("TestRoad_Progress", c.amount);
        Lumo::Persistence::SaveEncrypted("TestRoad_Level", c.level);
        Lumo::Persistence::SaveEncrypted("TestRoad_RwdIndex", -1);
        AProgress P(Config);
        P.Init(0);
        LogCapture Log;
        P.Load();
        // The stored level is kept even where the amount disagrees: amount 0 alone would give
        // level 0, but -1 stays.
        EXPECT_EQ(P.CurrentLevel, c.level);
        EXPECT_EQ(P.CurrentInterval, c.interval);
        EXPECT_EQ(Log.Count(LogLevel::Error, "Unable to initialize AProgress from save data!  Amount: " +
                                                 std::to_string(c.amount) + "  Level: " +
                                                 std::to_string(c.level) + "  ClaimedReward: -1"),
                  1u);
    }
}

TEST_F(ProgressSaveTest, ALevelTheLadderLacksIsLoggedAndTakenFromTheAmount) {
    const auto Config = Road({0, 100, 250});
    Lumo::Persistence::SaveEncrypted("TestRoad_Progress", 120);
    // The top index is 2, so 9 has no threshold to show. The level is worked out again from the
    // amount, where 120 gives level 1, while the stored claim mark of 0 is kept.
    Lumo::Persistence::SaveEncrypted("TestRoad_Level", 9);
    Lumo::Persistence::SaveEncrypted("TestRoad_RwdIndex", 0);
    AProgress P(Config);
    P.Init(0);
    LogCapture Log;
    P.Load();
    EXPECT_TRUE(Log.Contains(
        LogLevel::Error,
        "Unable to initialize AProgress from save data!  Amount: 120  Level: 9  ClaimedReward: 0"));
    EXPECT_EQ(P.CurrentLevel, 1);
    EXPECT_EQ(P.CurrentInterval, Item("Resource", "RATING", 100, 250));
    EXPECT_EQ(P.ClaimedReward, 0);
}

TEST_F(ProgressSaveTest, EmptyKeysRefuseToSaveOrLoad) {
    AProgress P(Road({0, 100}, ""));
    P.Init(50);
    LogCapture Log;
    P.Save();
    P.Load();
    // Save and Load must each log the error once, which makes two. The amount set by Init stays
    // because Load gives up before changing it.
    EXPECT_EQ(Log.Count(LogLevel::Error, "Empty save keys! Check progress config!"), 2u);
    EXPECT_EQ(P.CurrentAmount, 50);
}

} // namespace
