// Battle statistics: kills, first blood, kill streaks on the engine's clock, places and revives, and
// the user's lifetime multi-kill counters.
#include "combat/modes/CombatStatistics.h"

#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "items/FUser.h"
#include "items/User.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using Orb::CombatStatistics;
using Words = std::vector<std::string>;

// A player with no record and a record whose optional list was never set both come back as an
// empty list, so a check against Words{} does not tell the two apart.
Words AchievementsOf(const CombatStatistics& S, int ID) {
    auto It = S.Data.find(ID);
    return It == S.Data.end() || !It->second.Achievements ? Words{} : *It->second.Achievements;
}

// Streaks is indexed by the position in KillTimes, so it needs at least as many entries, and
// KillTimes must not be empty because its last element is read at the end.
struct StreakCase {
    const char* Name;
    std::vector<float> KillTimes;
    std::vector<int> Streaks; // after each kill
    Words Achievements;
};

class KillStreakTimeline : public ::testing::TestWithParam<StreakCase> {};

TEST_P(KillStreakTimeline, StreakGrowsInsideTheWindowAndResetsAfterIt) {
    const StreakCase& C = GetParam();
    CombatStatistics S;
    for (size_t I = 0; I < C.KillTimes.size(); ++I) {
        S.UpdateKillStreak(3, C.KillTimes[I]);
        EXPECT_EQ(S.GetKillStreak(3), C.Streaks[I]) << "after the kill at " << C.KillTimes[I];
    }
    EXPECT_EQ(AchievementsOf(S, 3), C.Achievements);
    // The last kill's time is stored even when that kill reset the streak, so the next gap is
    // measured from it.
    EXPECT_FLOAT_EQ(S.KStreakData.at(3).LastKillTime, C.KillTimes.back());
}

// The window runs from the previous kill, not from the first: 19.8 is 9.9 after 9.9 and makes a
// triple, while 30 comes 10.2 later and starts again at 1. A sixth quick kill stays at 5 but earns
// the top word once more. Each name becomes part of a test name, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillStreakTimeline,
    ::testing::Values(
        StreakCase{"NineNineApartThenAGap", {0, 9.9f, 19.8f, 30}, {1, 2, 3, 1}, {"Doublekill", "Triplekill"}},
        StreakCase{"SixQuickKillsStopAtFive",
                   {0, 1, 2, 3, 4, 5},
                   {1, 2, 3, 4, 5, 5},
                   {"Doublekill", "Triplekill", "Multikill", "Unstoppable", "Unstoppable"}},
        StreakCase{"ExactlyTenSecondsIsTooLate", {0, 10}, {1, 1}, {}},
        StreakCase{"AResetStreakGrowsAgain", {0, 5, 20, 25}, {1, 2, 1, 2}, {"Doublekill", "Doublekill"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

class CombatStatisticsTest : public Orb::test::WorldFixture {};

// Six kills, one second apart, give six words: the first earns only first blood, since a streak of
// 1 has no word, and the other five earn one streak word each.
TEST_F(CombatStatisticsTest, KillsOnTheEngineClockEarnFirstBloodAndStreaks) {
    CombatStatistics S;
    for (int I = 0; I < 6; ++I) {
        S.OnKill(2);
        world().StepSeconds(1.0);
    }
    EXPECT_EQ(S.Data.at(2).Kills, 6);
    EXPECT_EQ(S.Data.at(2).PlayerUID, 2);
    EXPECT_EQ(S.Data.at(2).Place, 99);
    EXPECT_EQ(S.GetKillStreak(2), CombatStatistics::MAX_STREAK);
    EXPECT_EQ(AchievementsOf(S, 2),
              (Words{"FirstBlood", "Doublekill", "Triplekill", "Multikill", "Unstoppable", "Unstoppable"}));
    // Past the window the next kill starts over, and first blood is long gone.
    world().StepSeconds(11.0);
    // The sixth kill came at 5 s on this count and the clock now stands at 17 s, a gap of 12 s.
    S.OnKill(2);
    EXPECT_EQ(S.GetKillStreak(2), 1);
    S.OnKill(5);
    EXPECT_EQ(AchievementsOf(S, 5), Words{});
}

TEST_F(CombatStatisticsTest, FirstBloodGoesOnlyToTheFirstRecord) {
    CombatStatistics S;
    // The place is passed counting from zero, so 6 is stored as 7. The record alone is enough to
    // deny first blood to player 1's later kill.
    S.UpdatePlace(4, 6); // a record made by a place, before any kill
    S.OnKill(1);
    EXPECT_EQ(AchievementsOf(S, 1), Words{});
    EXPECT_EQ(S.Data.at(4).Place, 7);
    EXPECT_EQ(S.Data.at(4).Kills, 0);
}

TEST_F(CombatStatisticsTest, ADeathWithoutAKillerCreditsNobody) {
    engine::LogCapture Log;
    CombatStatistics S;
    S.OnKill(-1);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Bad parameters! -1"));
    EXPECT_TRUE(S.Data.empty());
    EXPECT_TRUE(S.KStreakData.empty());
    EXPECT_EQ(S.GetKillStreak(-1), 0);
}

TEST_F(CombatStatisticsTest, PlacesRevivesAndWordsMakeTheirRecords) {
    CombatStatistics S;
    S.OnRevive(0);
    EXPECT_EQ(S.Data.at(0).Revives, 1);
    EXPECT_EQ(S.Data.at(0).Place, 99);
    S.OnRevive(0);
    EXPECT_EQ(S.Data.at(0).Revives, 2);
    S.AddAchiev(7, "");
    // An empty word is dropped before a record is made for the player.
    EXPECT_FALSE(S.Data.contains(7));
    S.AddAchiev(7, "FirstBlood");
    EXPECT_EQ(AchievementsOf(S, 7), Words{"FirstBlood"});
    EXPECT_FALSE(S.Data.at(0).Achievements.has_value());
}

class UserStreakStatsTest : public Orb::test::WorldFixture {
protected:
    // A fatal failure here keeps the test body from running, so the counters are read only after
    // the lobby was reached.
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(Orb::test::ReachLobby(world()));
    }
    static float Stat(const char* UID) { return Orb::OrbGameInstance::GetStat(UID); }
};

TEST_F(UserStreakStatsTest, TheUsersDoubleAndTripleKillsCountForLifeAQuadraDoesNot) {
    using namespace Orb::StatUID;
    // Only differences from these starting values are compared, so counts already present do not
    // matter.
    const float Doubles = Stat(DoubleKills), Triples = Stat(TrippleKills);
    CombatStatistics S;
    S.UpdateKillStreak(0, 0);
    EXPECT_EQ(Stat(DoubleKills), Doubles);
    S.UpdateKillStreak(0, 1);
    EXPECT_EQ(Stat(DoubleKills), Doubles + 1);
    EXPECT_EQ(Stat(TrippleKills), Triples);
    S.UpdateKillStreak(0, 2);
    EXPECT_EQ(Stat(TrippleKills), Triples + 1);
    S.UpdateKillStreak(0, 3); // streak 4
    S.UpdateKillStreak(0, 4); // streak 5
    EXPECT_EQ(Stat(DoubleKills), Doubles + 1);
    EXPECT_EQ(Stat(TrippleKills), Triples + 1);
    // A bot's streak is not the user's.
    S.UpdateKillStreak(1, 0);
    S.UpdateKillStreak(1, 1);
    EXPECT_EQ(Stat(DoubleKills), Doubles + 1);
}

} // namespace
