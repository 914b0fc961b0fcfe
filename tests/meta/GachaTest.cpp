// The gacha's weighted draws: chances follow the weights, amounts stay in their ranges, and the saved
// generator continues its sequence across runs.

#include "meta/Gacha.h"

#include "engine/core/Log.h"
#include "tests/meta/LootBoxWorld.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lumo::BoxData;
using Lumo::Gacha;
using Lumo::Item;
using Orb::test::Entry;

Orb::GachaConfigSO Tables() {
    Orb::GachaConfigSO C;
    C.Boxes = {{"W130", {Entry("A", 1, 1, 1), Entry("B", 1, 1, 0), Entry("C", 1, 1, 3)}},
               {"RANGES", {Entry("FIVE", 5, 5, 1), Entry("ONE_TO_THREE", 1, 3, 1)}},
               {"ZERO", {Entry("X", 4, 9, 0), Entry("Y", 2, 3, 0)}},
               {"EMPTY", {}},
               {"SOFTS", {Entry("SOFT", 10, 20, 1), Entry("HARD", 1, 2, 1), Entry("SOFT", 50, 80, 1)}}};
    C.MultiBoxes = {{"MULTI", {Item("Gacha", "RANGES", 2, 3), Item("Gacha", "W130", 1, 1)}}};
    return C;
}

Gacha Seeded(uint64_t Seed) {
    Gacha G;
    G.Init(Tables());
    G.Generator.Seed(Seed);
    return G;
}

TEST(GachaTest, ChancesFollowTheWeights) {
    for (const uint64_t Seed : {1ull, 7ull, 123456789ull}) {
        Gacha G = Seeded(Seed);
        constexpr int kDraws = 40000;
        const auto Rewards = G.OpenBox("W130", kDraws);
        ASSERT_TRUE(Rewards);
        ASSERT_EQ(Rewards->size(), static_cast<size_t>(kDraws));
        std::map<std::string, int> Count;
        for (const Item& R : *Rewards) {
            ++Count[R.UID];
        }
        // Weight 0 never; 1 of 4 and 3 of 4 within about four standard deviations (sd ~ 87 draws).
        EXPECT_EQ(Count["B"], 0) << Seed;
        EXPECT_NEAR(Count["A"], kDraws / 4, 350) << Seed;
        EXPECT_NEAR(Count["C"], 3 * kDraws / 4, 350) << Seed;
    }
}

TEST(GachaTest, AmountsStayInTheirRangesAndEqualItemsAreNotMerged) {
    Gacha G = Seeded(3);
    std::map<int, int> OneToThree;
    const auto Rewards = G.OpenBox("RANGES", 3000);
    ASSERT_TRUE(Rewards);
    for (const Item& R : *Rewards) {
        EXPECT_EQ(R.MaxAmount, 0);
        EXPECT_EQ(R.Type, "Resource");
        if (R.UID == "FIVE") {
            EXPECT_EQ(R.Amount, 5);
        } else {
            ++OneToThree[R.Amount];
        }
    }
    EXPECT_EQ(OneToThree.size(), 3u);
    EXPECT_TRUE(OneToThree.contains(1) && OneToThree.contains(3));

    EXPECT_TRUE(G.OpenBox("RANGES", 0)->empty());
    EXPECT_TRUE(G.OpenBox("RANGES", -2)->empty());
    EXPECT_FALSE(G.OpenBox("NO_SUCH_BOX", 1));
}

TEST(GachaTest, EmptyAndWeightlessTablesSayWhy) {
    Gacha G = Seeded(5);
    LogCapture Log;
    const auto Rewards = G.OpenBox("ZERO", 4);
    ASSERT_TRUE(Rewards);
    EXPECT_EQ(Log.Count(LogLevel::Error, "Couldn't generate reward by weight!"), 4u);
    for (const Item& R : *Rewards) {
        // The configured item itself: its minimum as the amount.
        EXPECT_TRUE((R.UID == "X" && R.Amount == 4) || (R.UID == "Y" && R.Amount == 2)) << R.ToString();
    }
    EXPECT_TRUE(G.OpenBox("EMPTY", 2)->empty());
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Rewards are null!"));
    EXPECT_FALSE(G.GetPossibleReward("EMPTY"));
}

TEST(GachaTest, PossibleRewardsMergeEachKindsRange) {
    const Gacha G = Seeded(1);
    const auto Possible = G.GetPossibleReward("SOFTS");
    ASSERT_TRUE(Possible);
    EXPECT_EQ(*Possible,
              (std::vector<Item>{Item("Resource", "SOFT", 10, 80), Item("Resource", "HARD", 1, 2)}));
    EXPECT_FALSE(G.GetPossibleReward("NOPE"));
}

TEST(GachaTest, MultiBoxesOpenEachBoxADrawnNumberOfTimes) {
    Gacha G = Seeded(9);
    // RANGES opened 2 times (2..3, upper end excluded); W130 1..1 is the engine's empty range, which
    // gives its lower end: once.
    const auto Rewards = G.OpenMultiBox("MULTI");
    EXPECT_EQ(Rewards.size(), 3u);
    EXPECT_TRUE(G.OpenMultiBox("NONE").empty());
    EXPECT_EQ(G.GetMultiBox(""), nullptr);
}

TEST(GachaTest, TheSavedGeneratorContinuesItsSequence) {
    Gacha A = Seeded(42);
    A.OpenBox("RANGES", 10);
    const Lumo::FGachaState Saved = A.SaveState();
    const auto Next = A.OpenBox("RANGES", 20);

    Gacha B = Seeded(1);
    B.LoadState(nlohmann::ordered_json(Saved).get<Lumo::FGachaState>());
    EXPECT_EQ(B.OpenBox("RANGES", 20), Next);
    // An all-zero state (a damaged save) falls back to its seed instead of a dead generator.
    Gacha C = Seeded(1);
    C.LoadState({42, {}});
    Gacha D = Seeded(42);
    EXPECT_EQ(C.OpenBox("W130", 50), D.OpenBox("W130", 50));
}

TEST(GachaTest, TheBoxesDrawTheSameAfterARestartAsIfTheRunHadGoneOn) {
    auto Open = [](Orb::test::LootBoxWorld& W) {
        std::vector<Item> Got;
        auto C = W.Boxes->EventOnLootBoxOpenReward.Add(
            [&](const Lumo::FLootBox&, int, const std::vector<Item>& R) { Got = R; });
        W.Boxes->OpenBox(*W.BoxConfig->GetBoxToOpen("CommonBox"), 4);
        return Got;
    };
    // One run that keeps going, then one with the same start that restarts between the openings.
    std::vector<Item> First, Second;
    {
        Orb::test::LootBoxWorld Running;
        Running.Begin();
        First = Open(Running);
        // The engine's generator is not the boxes': a battle drawing from it changes no box.
        Running.Eng->random().NextU64();
        Second = Open(Running);
    }
    Orb::test::LootBoxWorld Restarted;
    Restarted.Begin();
    EXPECT_EQ(Open(Restarted), First);
    Restarted.Restart();
    const auto AfterRestart = Open(Restarted);
    EXPECT_EQ(AfterRestart.size(), 12u);
    EXPECT_EQ(AfterRestart, Second);
    EXPECT_NE(First, Second);
}

} // namespace
