/*
 * Checks how a rating is mapped to a league and how the player's progress road follows that
 * rating. Small league configs are built in code or parsed from JSON, and OnEnable runs on each
 * one before a rating is looked up in it. The road tests then create a road for a rating, feed it
 * changes through OnRatingChanged, and in some cases save, restart the engine and create it again.
 * Moving during play and placing on load follow different rules at the band edges, so both paths
 * are covered.
 */
#include "engine/core/Log.h"
#include "meta/LeaguesConfigSO.h"
#include "meta/RatingRoad.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lumo::Item;
using Orb::AProgress;
using Orb::LeaguesConfigSO;
using Orb::ProgressConfigSO;
using Orb::RatingRoad;
using Json = nlohmann::ordered_json;

std::shared_ptr<const ProgressConfigSO> League(int Number, std::vector<int> Required) {
    auto Config = std::make_shared<ProgressConfigSO>();
    Config->Key = "League_" + std::to_string(Number);
    Config->ProgressItem = Item("Resource", "RATING");
    for (int R : Required) {
        Orb::ProgressLevel L;
        L.Required = R;
        // The extra 1 gives a level that requires 0 a reward of 1 SOFT instead of an empty amount.
        L.Reward = Item("Resource", "SOFT", R + 1);
        Config->Levels.push_back(L);
    }
    return Config;
}

// Bands [0, 100) and [100, 300).
LeaguesConfigSO TwoLeagues() {
    LeaguesConfigSO Leagues;
    Leagues.Leagues = {League(1, {0, 50, 100}), League(2, {100, 200, 300})};
    Leagues.OnEnable();
    return Leagues;
}

// A rating on a shared edge belongs to the upper league only: 99 finds League_1 and 100 finds
// League_2. The last band has no successor, so 300 finds nothing.
TEST(Leagues, BandsIncludeTheirStartAndExcludeTheirEnd) {
    const auto Leagues = TwoLeagues();
    const std::vector<std::pair<int, const char*>> Cases = {{-1, nullptr},     {0, "League_1"},
                                                            {99, "League_1"},  {100, "League_2"},
                                                            {299, "League_2"}, {300, nullptr}};
    for (const auto& [Rating, Key] : Cases) {
        const auto Found = Leagues.GetLeague(Rating);
        // A missing league and a null key both become an empty string, so the two can be compared
        // without dereferencing null.
        EXPECT_EQ(Found ? Found->Key : std::string(), Key ? std::string(Key) : std::string()) << Rating;
    }
    // The fallback to the top league works upwards only; a rating below the first band still has
    // no league.
    EXPECT_EQ(Leagues.GetLeagueOrTop(300)->Key, "League_2");
    EXPECT_EQ(Leagues.GetLeagueOrTop(-1), nullptr);
    // The bounds are the Required values of the first and last levels, here 100 and 300.
    EXPECT_EQ(LeaguesConfigSO::GetLeagueBounds(Leagues.Leagues[1].get()), std::make_pair(100, 300));
    EXPECT_EQ(LeaguesConfigSO::GetLeagueBounds(nullptr), std::make_pair(0, 0));
}

TEST(Leagues, TableReportsMissingAndEmptyLeagues) {
    LogCapture Log;
    LeaguesConfigSO Empty;
    Empty.OnEnable();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "League config isn't filled up! Please fix it!"));
    EXPECT_EQ(Empty.GetLeague(0), nullptr);

    LeaguesConfigSO Gappy;
    // League 1 has no levels and so no band. It is reported and left out of the table, which
    // leaves League_2 to answer for rating 0.
    Gappy.Leagues = {League(1, {}), League(2, {0, 100})};
    Gappy.OnEnable();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Something wrong with League config! Please fix it!"));
    ASSERT_EQ(Gappy.LeagueTable.size(), 1u);
    EXPECT_EQ(Gappy.GetLeague(0)->Key, "League_2");
}

TEST(Leagues, ReadFromJsonAndNumberedByKey) {
    const auto J = Json::parse(R"({"Leagues":[
        {"Key":"League_1","ProgressItem":{"Type":"Resource","UID":"RATING"},"Levels":[{"Required":0},{"Required":80}]},
        null]})");
    LeaguesConfigSO Leagues = J.get<LeaguesConfigSO>();
    ASSERT_EQ(Leagues.Leagues.size(), 2u);
    LogCapture Log;
    Leagues.OnEnable();
    // The null entry survives parsing and is reported once by OnEnable; the valid league beside it
    // adds no error.
    EXPECT_EQ(Log.Count(LogLevel::Error, "Something wrong with League config! Please fix it!"), 1u);
    EXPECT_EQ(Leagues.GetLeague(79)->Key, "League_1");

    EXPECT_EQ(LeaguesConfigSO::GetLeagueNumber("League_12"), 12);
    EXPECT_EQ(LeaguesConfigSO::GetLeagueNumber("League_"), 0);
    EXPECT_EQ(LeaguesConfigSO::GetLeagueNumber("League_x"), 0);
}

class RatingRoadTest : public testing::Test {
protected:
    Orb::test::TestEngine World{"orb-meta"};
    LeaguesConfigSO Leagues = TwoLeagues();
};

TEST_F(RatingRoadTest, NoLeaguesNoRoad) {
    EXPECT_EQ(RatingRoad::Create(nullptr, 10), nullptr);
    // A change of rating does not make a road that loading did not make.
    std::unique_ptr<Orb::AProgress> None;
    EXPECT_FALSE(RatingRoad::OnRatingChanged(None, &Leagues, 50, 50));
    EXPECT_EQ(None, nullptr);
    LeaguesConfigSO Empty;
    EXPECT_EQ(RatingRoad::Create(&Empty, 10), nullptr);
}

TEST_F(RatingRoadTest, GainingPastTheBandMovesToTheNextLeagueWithNothingClaimed) {
    // 90 lies between the Required values 50 and 100, so the road starts at level 1.
    auto Road = RatingRoad::Create(&Leagues, 90);
    ASSERT_TRUE(Road);
    EXPECT_EQ(Road->Config->Key, "League_1");
    EXPECT_EQ(Road->CurrentLevel, 1);
    Road->ClaimReward(1);

    // The arguments are the new rating and the change that led to it: 90 + 20 = 110. True means
    // the road was replaced by one for another league.
    EXPECT_TRUE(RatingRoad::OnRatingChanged(Road, &Leagues, 110, 20));
    EXPECT_EQ(Road->Config->Key, "League_2");
    EXPECT_EQ(Road->CurrentAmount, 110);
    EXPECT_EQ(Road->CurrentLevel, 0);
    EXPECT_EQ(Road->ClaimedReward, -1);
    EXPECT_EQ(Road->KeyProgress, "League_2_Progress");
}

TEST_F(RatingRoadTest, TheBandEndStaysWhilePlayingAndMovesUpOnTheNextLoad) {
    auto Road = RatingRoad::Create(&Leagues, 90);
    // Landing exactly on 100 completes the last level of League_1 without leaving it, so its final
    // reward can still be claimed. Only a load looks 100 up afresh and finds League_2.
    EXPECT_FALSE(RatingRoad::OnRatingChanged(Road, &Leagues, 100, 10));
    EXPECT_EQ(Road->Config->Key, "League_1");
    EXPECT_EQ(Road->CurrentLevel, 2);
    Road->ClaimReward(2);
    Road->Save();

    World.Restart();
    auto Loaded = RatingRoad::Create(&Leagues, 100);
    EXPECT_EQ(Loaded->Config->Key, "League_2");
    // Nothing was saved for the new league: the road starts at the rating, not at 0.
    EXPECT_EQ(Loaded->CurrentAmount, 100);
    EXPECT_EQ(Loaded->CurrentLevel, 0);
    EXPECT_EQ(Loaded->ClaimedReward, -1);
    EXPECT_EQ(Loaded->CurrentInterval, Item("Resource", "RATING", 100, 200));
}

TEST_F(RatingRoadTest, ALowerRatingOnLoadPlacesTheRoadInTheLowerLeague) {
    auto Road = RatingRoad::Create(&Leagues, 60);
    Road->ClaimReward(1);
    Road->Save();
    EXPECT_TRUE(RatingRoad::OnRatingChanged(Road, &Leagues, 150, 90));
    Road->Save();

    World.Restart();
    // 99 is back inside [0, 100), although the last road saved was for League_2.
    auto Loaded = RatingRoad::Create(&Leagues, 99);
    EXPECT_EQ(Loaded->Config->Key, "League_1");
    // The league's own counters come back, the amount follows the rating.
    EXPECT_EQ(Loaded->ClaimedReward, 1);
    EXPECT_EQ(Loaded->CurrentAmount, 99);
    EXPECT_EQ(Loaded->CurrentLevel, 1);
}

TEST_F(RatingRoadTest, BeyondTheTopLeagueTheRoadAndClaimsStay) {
    auto Road = RatingRoad::Create(&Leagues, 250);
    Road->ClaimReward(1);
    // Comparing addresses shows that the same road object is kept, which an equal key alone would
    // not prove.
    const AProgress* Before = Road.get();
    EXPECT_FALSE(RatingRoad::OnRatingChanged(Road, &Leagues, 400, 150));
    EXPECT_EQ(Road.get(), Before);
    EXPECT_EQ(Road->ClaimedReward, 1);
    EXPECT_EQ(Road->CurrentAmount, 400);
    EXPECT_EQ(Road->CurrentLevel, 2);
    Road->Save();

    World.Restart();
    // 400 is outside both bands, yet loading places the road in the top league and restores its
    // claim.
    auto Loaded = RatingRoad::Create(&Leagues, 400);
    ASSERT_TRUE(Loaded);
    EXPECT_EQ(Loaded->Config->Key, "League_2");
    EXPECT_EQ(Loaded->ClaimedReward, 1);
    EXPECT_EQ(Loaded->CurrentLevel, 2);
}

TEST_F(RatingRoadTest, LosingRatingKeepsTheLeagueAndLevel) {
    auto Road = RatingRoad::Create(&Leagues, 120);
    // 95 is below League_2's start at 100, but a loss during play does not demote; the amount
    // drops while the level stays at 0.
    EXPECT_FALSE(RatingRoad::OnRatingChanged(Road, &Leagues, 95, -25));
    EXPECT_EQ(Road->Config->Key, "League_2");
    EXPECT_EQ(Road->CurrentAmount, 95);
    EXPECT_EQ(Road->CurrentLevel, 0);
}

} // namespace
