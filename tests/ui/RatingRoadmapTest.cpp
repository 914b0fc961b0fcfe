// The rating road driven through its claim buttons: a prize granted once and saved at once (also when
// tapped twice in a moment), a box prize opened, lower prizes given up by a later claim, a new league
// starting with nothing claimed, and prizes nobody can be given shown without a claim.

#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/AProgress.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/BottomButtons.h"
#include "ui/OpenedBoxPanel.h"
#include "ui/UILobby.h"
#include "ui/UILobbyRess.h"
#include "ui/UIRatingRoadDot.h"
#include "ui/UIRatingRoadmap.h"
#include "ui/UIUserPanel.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

// The shipped first league: 0 (no prize), 20 (50 SOFT), 40 (75 SOFT), 60 (a common box), 80 (5 HARD), 100.
class RatingRoadmapTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Start();
    }
    void Start() {
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
    }
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    static UIRatingRoadmap& Road() { return *Lobby().RatingRoadmap; }
    static AProgress& Progress() { return *OrbGameInstance::I()->Usr->RatingProgress; }
    static Inventory& Inv() { return *OrbGameInstance::I()->Usr->Inv; }
    static int Amount(const char* UID) {
        const Lumo::Item* I = Inv().GetUserItem("Resource", UID);
        return I ? I->Amount : 0;
    }
    static void AddRating(int Delta) { Inv().Add(Lumo::Item("Resource", "RATING", Delta), true); }
    static UIRatingRoadDot& Dot(int i) { return *Road().Dots.at(static_cast<size_t>(i)); }
    void Open() {
        ASSERT_TRUE(world().ClickButton(&Lobby().BottomButtons->Entry("Road")->gameObject()));
        world().StepSeconds(0.5);
        ASSERT_TRUE(Road().IsShown());
    }
    bool TapClaim(int i) { return world().ClickButton(&Dot(i).ClaimButton->gameObject()); }
};

TEST_F(RatingRoadmapTest, APrizeIsGrantedOnceAndSavedAtOnce) {
    AddRating(25);
    // The waiting prize shows on the road's entry and on the user panel.
    EXPECT_EQ(Lobby().BottomButtons->BadgeCount("Road"), 1);
    EXPECT_TRUE(Lobby().UIUserPanel->Notification->ActiveSelf());
    Open();
    EXPECT_FALSE(Dot(0).ClaimButton->gameObject().ActiveSelf()); // the start has no prize
    ASSERT_TRUE(Dot(1).ClaimButton->gameObject().ActiveSelf());
    EXPECT_FALSE(Dot(2).ClaimButton->gameObject().ActiveSelf()); // not reached
    EXPECT_TRUE(Dot(1).PointerAnchor->ActiveSelf());
    const int Soft = Amount("SOFT");

    // Two presses before the screen could even redraw: one prize.
    Dot(1).ClaimButton->Press();
    Dot(1).ClaimButton->Press();
    EXPECT_EQ(Amount("SOFT"), Soft + 50);
    EXPECT_FALSE(TapClaim(1)); // the button is gone
    EXPECT_EQ(Amount("SOFT"), Soft + 50);
    EXPECT_TRUE(Dot(1).ClaimedMark->ActiveSelf());
    // The coins fly into the resource bar, which then shows the new amount.
    world().StepSeconds(3);
    EXPECT_EQ(Lobby().LobbyRess->SoftAmountLabel->text, std::to_string(Soft + 50));
    EXPECT_EQ(Lobby().BottomButtons->BadgeCount("Road"), 0);
    EXPECT_FALSE(Lobby().UIUserPanel->Notification->ActiveSelf());

    // Saved with the claim: a run that ends without another save keeps both.
    world().Restart(false);
    Start();
    EXPECT_EQ(Amount("SOFT"), Soft + 50);
    EXPECT_EQ(Progress().ClaimedReward, 1);
    Open();
    EXPECT_FALSE(Dot(1).ClaimButton->gameObject().ActiveSelf());
}

TEST_F(RatingRoadmapTest, AClaimFurtherUpGivesUpTheLowerPrizesAndABoxPrizeOpens) {
    AddRating(65);
    Open();
    EXPECT_EQ(Road().ClaimableCount(), 3);
    const int Soft = Amount("SOFT");
    ASSERT_TRUE(TapClaim(3)); // the box
    world().StepSeconds(1);
    EXPECT_NE(eng().FindObjectOfType<OpenedBoxPanel>(), nullptr);
    EXPECT_EQ(Progress().ClaimedReward, 3);
    EXPECT_EQ(Road().ClaimableCount(), 0);
    for (int i : {1, 2}) {
        EXPECT_FALSE(Dot(i).ClaimButton->gameObject().ActiveSelf()) << i;
    }
    // The coins of levels 1 and 2 were never paid; what the box held is the only gain besides.
    EXPECT_LT(Amount("SOFT") - Soft, 50 + 75 + 1000);
}

TEST_F(RatingRoadmapTest, MovingUpALeagueStartsItsRoadWithNothingClaimed) {
    AddRating(85);
    Open();
    Road().Scroll->SetNormalizedPosition({0, 1}); // opened at the current level: back to the start
    ASSERT_TRUE(TapClaim(1));
    const int Hard = Amount("HARD");
    const auto League1 = Progress().Config;
    AddRating(30); // 115: past the first league's end
    world().Step(2);
    ASSERT_NE(Progress().Config, League1);
    EXPECT_EQ(Progress().ClaimedReward, -1);
    // The road on screen follows: the second league's levels, the 5 HARD of the first given up.
    ASSERT_EQ(Road().Dots.size(), Progress().Config->Levels.size());
    EXPECT_EQ(Dot(0).Required, Progress().Config->Levels.front().Required);
    EXPECT_EQ(Amount("HARD"), Hard);
    EXPECT_EQ(Road().RatingText->text, "115");
}

TEST_F(RatingRoadmapTest, APrizeNobodyCanBeGivenHasNoClaim) {
    auto Config = std::make_shared<ProgressConfigSO>();
    Config->Key = "League_9";
    Config->ProgressItem = Lumo::Item("Resource", "RATING", 0);
    Config->Levels = {{0, std::nullopt},
                      {10, Lumo::Item("Resource", "GOLD", 5)},
                      {20, Lumo::Item("LootBox", "NoSuchBox", 1)},
                      {30, Lumo::Item("Resource", "SOFT", 10)},
                      {40, std::nullopt}};
    AProgress Custom(Config);
    Custom.Init(35);
    Road().RoadSource = [&Custom] { return &Custom; };
    engine::LogCapture Log;
    Open();
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Unknown rating road prize"), 2u);
    EXPECT_FALSE(Dot(1).ClaimButton->gameObject().ActiveSelf());
    EXPECT_FALSE(Dot(2).ClaimButton->gameObject().ActiveSelf());
    EXPECT_EQ(Road().ClaimableCount(), 1);
    const int Soft = Amount("SOFT");
    ASSERT_TRUE(TapClaim(3));
    EXPECT_EQ(Amount("SOFT"), Soft + 10);
    EXPECT_EQ(Custom.ClaimedReward, 3);
    Road().RoadSource = nullptr;
}

} // namespace
} // namespace Orb
