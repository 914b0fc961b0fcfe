/*
 * Checks a user's profile, statistics and inventory from the first start through play, saving and
 * reload. The FUserTest cases work on plain data alone, while the UserTest cases run a whole user
 * inside the fixture's PlayerWorld. Such a test first sets the starting content or writes saved
 * records, because these are taken up when the world is built and play begins, then calls Begin()
 * and acts on W.Usr. To check what lasts between sessions it calls Restart(), which drops the
 * user, and Begin() again, which builds a new one over the same storage.
 */
#include "items/User.h"

#include "combat/modes/ArcadeProgress.h"
#include "combat/modes/ECombatMode.h"
#include "core/JsonDateTime.h"
#include "core/Persistence.h"
#include "engine/core/Log.h"
#include "meta/AProgress.h"
#include "tests/items/PlayerWorld.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lumo::Item;
using Lumo::Persistence;
using Orb::CombatResult;
using Orb::ECombatMode;
using Orb::FUser;
namespace StatUID = Orb::StatUID;

// The outcome defaults to a loss, so only battles passed WIN explicitly can raise a win counter.
CombatResult Battle(float Perfomance, CombatResult::EResult Outcome = CombatResult::EResult::LOSE) {
    CombatResult R;
    R.Result = Outcome;
    R.PlayerStats.Perfomance = Perfomance;
    return R;
}

// The text is compared exactly, so key order matters too: ordered_json keeps the order of
// insertion. A new user carries the three quick match counters at zero from the start.
TEST(FUserTest, JsonFormRoundTrips) {
    const nlohmann::ordered_json J = FUser::NewUser();
    EXPECT_EQ(J.dump(), R"({"Name":"Player","StatsData":{"Data":{"QMTotalBattles":0.0,"QMTotalKills":0.0,)"
                        R"("QMTotalWins":0.0}},"CurrentActiveEvoBranch":0})");
    const auto Read =
        nlohmann::ordered_json::parse(
            R"({"Name":"Orbi","StatsData":{"Data":{"AvPerfomance":0.25,"QMTotalWins":3.0,"X":null}},)"
            R"("CurrentActiveEvoBranch":2})")
            .get<FUser>();
    EXPECT_EQ(Read.Name, "Orbi");
    EXPECT_FLOAT_EQ(Read.StatsData.Get(StatUID::AvPerfomance), 0.25f);
    EXPECT_FLOAT_EQ(Read.StatsData.Get(StatUID::QMTotalWins), 3);
    // A null statistic is dropped while reading; it neither becomes a zero entry nor spoils the
    // record.
    EXPECT_EQ(Read.StatsData.Data.count("X"), 0u);
    EXPECT_EQ(Read.CurrentActiveEvoBranch, 2);
    // Without its statistics a record is not a profile.
    EXPECT_THROW(nlohmann::ordered_json::parse(R"({"Name":"Orbi"})").get<FUser>(),
                 nlohmann::ordered_json::exception);
}

TEST(FUserTest, StatsUpdateSetsOrAdds) {
    Orb::Stats S;
    // An empty key is ignored: the call answers 0 and creates no entry.
    EXPECT_FLOAT_EQ(S.Update("", 5, false), 0);
    EXPECT_TRUE(S.Data.empty());
    EXPECT_FLOAT_EQ(S.Update("K", 2, true), 2);  // missing: inserted as Delta
    EXPECT_FLOAT_EQ(S.Update("K", 3, false), 5); // added
    EXPECT_FLOAT_EQ(S.Update("K", 1, true), 1);  // set
    EXPECT_FLOAT_EQ(S.Get("Missing"), 0);
}

class UserTest : public testing::Test {
protected:
    // googletest makes a new fixture object for each test, so no test sees the pointers or
    // settings of another.
    Orb::test::PlayerWorld W;

    // Needs a built world, since W.Usr is null until then. The answer is null for an item the user
    // does not hold, so tests assert on that before reading amounts they are unsure of.
    const Item* Stored(const std::string& Type, const std::string& UID) {
        return W.Usr->Inv->GetUserItem(Type, UID);
    }
};

TEST_F(UserTest, FirstStartGrantsTheInitialInventoryWithOneSavePerItem) {
    W.InitialInventory = {{"Resource", "SOFT", 100},
                          {"Resource", "HARD", 10},
                          {"EvoForm", "WOLF_1", 1, 0},
                          {"LootBox", "CommonBox", 1}};
    // Built by hand so that the save counter can be attached before anything is granted. Begin()
    // sees that the user exists and does not build a second one.
    W.Build();
    int Saves = 0;
    const auto Counting = W.Usr->EventOnSaved.Add([&] { ++Saves; });
    W.Begin();

    // Four initial items, four saves; the box counts as well although it never reaches the store.
    EXPECT_EQ(Saves, 4);
    ASSERT_NE(Stored("Resource", "SOFT"), nullptr);
    EXPECT_EQ(Stored("Resource", "SOFT")->Amount, 100);
    EXPECT_EQ(Stored("Resource", "HARD")->Amount, 10);
    // The form was listed with a MaxAmount of 0 and arrives with 1. For evolution forms this field
    // holds the level.
    EXPECT_EQ(Stored("EvoForm", "WOLF_1")->MaxAmount, 1);
    // Boxes go to the slots, never into the store.
    EXPECT_EQ(W.Usr->Inv->AllItems.Get("LootBox"), nullptr);
    EXPECT_EQ(W.Usr->Data.Name, "Player");

    // The granting saves ran before the profile was loaded: none of them wrote a profile.
    EXPECT_FALSE(W.Prefs().HasKey("UserData_cr"));
    W.Usr->Save();
    EXPECT_TRUE(W.Prefs().HasKey("UserData_cr"));
    EXPECT_TRUE(W.Prefs().HasKey("Inventory_cr"));
}

// The grant saves while the profile is not loaded yet. If one of those saves wrote the profile,
// the stored veteran would be overwritten by a blank user before being read.
TEST_F(UserTest, ASavedProfileSurvivesTheGrantOfANewInventory) {
    FUser Saved = FUser::NewUser();
    Saved.Name = "Veteran";
    Saved.StatsData.Update(StatUID::TotalBattles, 42, true);
    Persistence::SaveEncrypted("UserData", Saved);

    W.Begin(); // no inventory stored: the initial one is granted, saving as it goes
    EXPECT_EQ(W.Usr->Data.Name, "Veteran");
    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::TotalBattles), 42);
}

TEST_F(UserTest, UnknownResourcesArePurgedAtLoad) {
    Lumo::ItemStore Saved;
    Saved.Add(Item("Resource", "SOFT", 5), true);
    // The amount 7 and the MaxAmount 0 are what the expected error line prints as [7/0].
    Saved.Add(Item("Resource", "GOLD", 7, 0), true);
    Saved.Add(Item("EvoForm", "WOLF_1", 1, 2), true);
    Persistence::SaveEncrypted("Inventory", Saved);

    // The capture has to exist before Begin(), because the purge logs its error during loading.
    LogCapture Log;
    W.Begin();
    EXPECT_TRUE(
        Log.Contains(LogLevel::Error, "Resource Item: Resource/GOLD [7/0] does not exist in Configs"));
    EXPECT_EQ(Stored("Resource", "GOLD"), nullptr);
    EXPECT_EQ(Stored("Resource", "SOFT")->Amount, 5);
    EXPECT_EQ(Stored("EvoForm", "WOLF_1")->MaxAmount, 2);
    // A stored inventory is not topped up with the initial content.
    EXPECT_EQ(Stored("Resource", "HARD"), nullptr);
}

// An empty name marks the whole record as unusable: the 7 battles and branch 2 stored beside it
// are given up too, not just the name.
TEST_F(UserTest, AProfileWithoutANameIsReplaced) {
    FUser Saved = FUser::NewUser();
    Saved.Name = "";
    Saved.StatsData.Update(StatUID::QMTotalBattles, 7, true);
    Saved.CurrentActiveEvoBranch = 2;
    Persistence::SaveEncrypted("UserData", Saved);

    W.Begin();
    EXPECT_EQ(W.Usr->Data.Name, "Player");
    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::QMTotalBattles), 0);
    // Looks at the key itself, since reading a statistic gives 0 for a missing entry as well as
    // for a stored zero.
    EXPECT_EQ(W.Usr->Data.StatsData.Data.count(StatUID::QMTotalWins), 1u);
    EXPECT_EQ(W.Usr->Data.CurrentActiveEvoBranch, 0);
}

TEST_F(UserTest, QuickMatchesKeepTheMeanPerformanceAndAHardPurchaseEasesIt) {
    W.Shop = std::make_shared<Orb::ShopSettingsSO>();
    W.Shop->ShopItems = {
        Orb::ShopItemData{"Gems", "gems_100", Lumo::ItemWithPrice("Resource", "HARD", 100)},
        Orb::ShopItemData{"Coins", "coins_500", Lumo::ItemWithPrice("Resource", "SOFT", 500)}};
    W.Begin();
    // The mode decides which counters a finished battle touches, so it is set before the first
    // result is reported.
    W.Game->SetCMode(ECombatMode::QUICK_MATCH);

    W.Usr->CombatEnd_UpdateStats(Battle(0.2f, CombatResult::EResult::WIN));
    W.Usr->CombatEnd_UpdateStats(Battle(0.8f));
    // Moves the clock so that the stored battle time can be told apart: it must be that of the
    // third battle, not of the first two.
    W.Clock->Advance(engine::TimeSpan::FromMinutes(3));
    W.Usr->CombatEnd_UpdateStats(Battle(0.5f, CombatResult::EResult::WIN));

    // (0.2 + 0.8 + 0.5) / 3 = 0.5; wins and losses weigh the same.
    EXPECT_NEAR(W.Usr->AverageCombatPerfomance(), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::TotalBattles), 3);
    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::QMTotalBattles), 3);
    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::QMTotalWins), 2);
    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::QMTodaysBattles), 3);
    // The fallback is a default DateTime, so a record that was never written would fail the
    // comparison.
    EXPECT_EQ(Persistence::GetEncrypted("PrevBattleTime", engine::DateTime{}), W.Clock->UtcNow());

    // A failed purchase and an unknown offer change nothing.
    auto Store = Orb::test::FakeStore::Install();
    W.Game->Purchases().Begin(Store);
    Store->Deliver(false, "gems_100");
    Store->Deliver(true, "unknown_sku");
    EXPECT_NEAR(W.Usr->AverageCombatPerfomance(), 0.5f, 1e-6f);

    // Soft currency is granted, 100 + 500 = 600, but leaves the average alone; only the hard
    // currency offer below eases it.
    Store->Deliver(true, "coins_500");
    EXPECT_NEAR(W.Usr->AverageCombatPerfomance(), 0.5f, 1e-6f);
    EXPECT_EQ(Stored("Resource", "SOFT")->Amount, 600);

    // Hard currency goes from 10 to 110, and the same delivery lowers the average from 0.5 to
    // 0.15.
    Store->Deliver(true, "gems_100");
    EXPECT_NEAR(W.Usr->AverageCombatPerfomance(), 0.15f, 1e-6f);
    EXPECT_EQ(Stored("Resource", "HARD")->Amount, 110);

    // The grant saved the game, the eased average with it.
    W.Restart();
    W.Begin();
    EXPECT_NEAR(W.Usr->AverageCombatPerfomance(), 0.15f, 1e-6f);
}

// Both battles raise the overall total to 2, but only the arcade one raises the arcade counter.
// Performance of 0.9 in these modes must not leak into the quick match average, which stays 0.
TEST_F(UserTest, ArcadeAndBossBattlesCountOnlyTheirOwnStatistics) {
    W.Begin();
    W.Game->SetCMode(ECombatMode::ARCADE);
    W.Usr->CombatEnd_UpdateStats(Battle(0.9f, CombatResult::EResult::WIN));
    W.Game->SetCMode(ECombatMode::BOSS_DUEL);
    W.Usr->CombatEnd_UpdateStats(Battle(0.9f, CombatResult::EResult::WIN));

    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::TotalBattles), 2);
    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::ArcadeTotalBattles), 1);
    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::QMTotalBattles), 0);
    EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::QMTotalWins), 0);
    EXPECT_FLOAT_EQ(W.Usr->AverageCombatPerfomance(), 0);
    // The time of the previous battle is kept for quick matches only, so no record appears here.
    EXPECT_FALSE(W.Prefs().HasKey("PrevBattleTime_cr"));
}

TEST_F(UserTest, SavedRecordsReloadUnchanged) {
    W.Begin();
    W.Usr->Data.CurrentActiveEvoBranch = 1;
    ASSERT_TRUE(W.Usr->TrySetName("Orbital"));
    W.Usr->UpdateStat(StatUID::DoubleKills, 3, false);
    W.Usr->Inv->Add(Item("EvoForm", "CAT_1", 1, 4), true);
    W.Usr->ArcadeProgressData->CombatIndex = 2;
    W.Usr->Save();
    // Copies, not references: Restart() drops the user these values belong to.
    const FUser Before = W.Usr->Data;
    const Lumo::ItemStore::TypeMap Items = W.Usr->Inv->AllItems.Data;

    W.Restart();
    W.Begin();
    EXPECT_EQ(W.Usr->Data.Name, Before.Name);
    EXPECT_EQ(W.Usr->Data.StatsData.Data, Before.StatsData.Data);
    EXPECT_EQ(W.Usr->Data.CurrentActiveEvoBranch, 1);
    // Compares the whole map, so amounts and levels, such as level 4 of CAT_1, have to survive
    // along with the identifiers.
    EXPECT_EQ(W.Usr->Inv->AllItems.Data, Items);
    EXPECT_EQ(W.Usr->ArcadeProgressData->CombatIndex, 2);
    EXPECT_TRUE(W.Usr->HasEvoForm("CAT_1"));
    EXPECT_FALSE(W.Usr->HasEvoForm("CAT_2"));
}

TEST_F(UserTest, ADamagedSaveFallsBackToTheDefaultWithAnErrorLine) {
    W.Begin();
    W.Usr->UpdateStat(StatUID::TotalBattles, 9, true);
    W.Usr->Save();
    // The stored text is kept in its encoded form, so that each round below can put back two good
    // records and then damage one.
    const std::string GoodUser = W.Prefs().GetString("UserData_cr");
    const std::string GoodInventory = W.Prefs().GetString("Inventory_cr");

    struct Damage {
        const char* Key;
        std::string Value;
    };
    // Four kinds of damage: text that was never a record, a record cut in half, one short of its
    // last 8 characters, and one of full length whose first 4 characters are replaced.
    for (const Damage& D : {Damage{"UserData_cr", "this is not a save"},
                            Damage{"UserData_cr", GoodUser.substr(0, GoodUser.size() / 2)},
                            Damage{"Inventory_cr", GoodInventory.substr(0, GoodInventory.size() - 8)},
                            Damage{"Inventory_cr", "AAAA" + GoodInventory.substr(4)}}) {
        SCOPED_TRACE(std::string(D.Key) + " = " + D.Value);
        W.Restart();
        // Both records are restored each round because the round before left a damaged one behind
        // and may have saved over the other. The last SetString then spoils just the record under
        // test.
        W.Prefs().SetString("UserData_cr", GoodUser);
        W.Prefs().SetString("Inventory_cr", GoodInventory);
        W.Prefs().SetString(D.Key, D.Value);

        LogCapture Log;
        W.Begin();
        EXPECT_TRUE(
            Log.Contains(LogLevel::Error, std::string("Could not read saved record \"") + D.Key + "\""));
        // The two records fail independently: a damaged profile resets the 9 battles to 0 and
        // keeps the inventory, a damaged inventory keeps the 9 battles.
        if (std::string(D.Key) == "UserData_cr") {
            EXPECT_EQ(W.Usr->Data.Name, "Player");
            EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::TotalBattles), 0);
            EXPECT_EQ(Stored("Resource", "SOFT")->Amount, 100);
        } else {
            EXPECT_FLOAT_EQ(W.Usr->GetStat(StatUID::TotalBattles), 9);
            EXPECT_EQ(Stored("Resource", "SOFT")->Amount, 100); // the initial content again
        }
    }
}

TEST_F(UserTest, NamesNeedFiveToFifteenCharacters) {
    W.Begin();
    struct Case {
        std::string Name;
        bool bAccepted;
    };
    // Both limits are inclusive: 5 and 15 characters pass, 4 and 16 are refused.
    const std::vector<Case> Cases = {{"Abcd", false},
                                     {"Abcde", true},
                                     {std::string(15, 'x'), true},
                                     {std::string(16, 'x'), false},
                                     {"", false},
                                     {"Игрок", true}, // five letters, ten bytes
                                     {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", false}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Read anew each round, since accepted names stay. The name of 16 letters, for example,
        // must leave the 15 letters accepted just before it.
        const std::string Before = W.Usr->Data.Name;
        // Made inside the loop so that an error logged for an earlier name cannot count for this
        // one.
        LogCapture Log;
        EXPECT_EQ(W.Usr->TrySetName(C.Name), C.bAccepted);
        EXPECT_EQ(W.Usr->Data.Name, C.bAccepted ? C.Name : Before);
        EXPECT_EQ(Log.Contains(LogLevel::Error, "Wrong name"), !C.bAccepted);
    }
}

TEST_F(UserTest, TheLeagueFollowsTheRating) {
    W.Leagues = std::make_shared<Orb::LeaguesConfigSO>();
    // The leagues meet at 200, the last threshold of the first and the first threshold of the
    // second.
    W.Leagues->Leagues = {Orb::test::PlayerWorld::League("League_1", {0, 100, 200}),
                          Orb::test::PlayerWorld::League("League_2", {200, 300, 400})};
    W.Leagues->FillInLegueTable();
    W.InitialInventory = {{"Resource", "RATING", 50}};
    W.Begin();
    ASSERT_NE(W.Usr->RatingProgress, nullptr);
    EXPECT_EQ(W.Usr->RatingProgress->Config->Key, "League_1");
    EXPECT_EQ(W.Usr->RatingProgress->CurrentAmount, 50);

    // Passing false adds to the amount: 50 + 100 = 150, which is past the threshold of 100 at
    // index 1 but short of 200.
    W.Usr->Inv->Add(Item("Resource", "RATING", 100), false);
    EXPECT_EQ(W.Usr->RatingProgress->Config->Key, "League_1");
    EXPECT_EQ(W.Usr->RatingProgress->CurrentLevel, 1);
    // Claims a reward so that the -1 expected after the change of league proves a reset.
    W.Usr->RatingProgress->ClaimReward(1);

    // Past the last level of the league: the next league's road, nothing claimed.
    W.Usr->Inv->Add(Item("Resource", "RATING", 100), false);
    EXPECT_EQ(W.Usr->RatingProgress->Config->Key, "League_2");
    // 150 + 100 = 250: the new road shows the full rating, not the part above 200.
    EXPECT_EQ(W.Usr->RatingProgress->CurrentAmount, 250);
    EXPECT_EQ(W.Usr->RatingProgress->ClaimedReward, -1);

    // Other resources do not move the road.
    W.Usr->Inv->Add(Item("Resource", "SOFT", 1000), false);
    EXPECT_EQ(W.Usr->RatingProgress->CurrentAmount, 250);
}

TEST_F(UserTest, NoLeaguesMeansNoRatingRoad) {
    W.Begin();
    EXPECT_EQ(W.Usr->RatingProgress, nullptr);
    // With no road to update, a rating change and a save must still run through; the test passes
    // by reaching its end.
    W.Usr->Inv->Add(Item("Resource", "RATING", 10), false);
    W.Usr->Save();
}

TEST_F(UserTest, TheActiveUnitIsTheBaseFormOfTheActiveBranch) {
    W.Begin();
    const auto Evolution = Orb::Configs::GetEvolutionConfig();
    ASSERT_NE(Evolution, nullptr);
    // The loop below visits branches 0 and 1, so the shipped grid must have both.
    ASSERT_GE(Evolution->GetEvoGrid().BranchCount(), 2);
    for (int Branch = 0; Branch < 2; ++Branch) {
        W.Usr->Data.CurrentActiveEvoBranch = Branch;
        const auto* Base = Evolution->GetEvoGrid().Get(Branch, 0);
        ASSERT_NE(Base, nullptr);
        EXPECT_EQ(W.Usr->GetCurrentActiveUnit(), Base->UID());
        EXPECT_EQ(Base->Lvl, 0);
    }
    // A branch index with no forms behind it yields an empty identifier instead of failing.
    W.Usr->Data.CurrentActiveEvoBranch = 99;
    EXPECT_EQ(W.Usr->GetCurrentActiveUnit(), "");
}

} // namespace
