// The reward pop-up in the running lobby: a daily deal watched in the shop shows its form card in the
// pop-up, and collecting it flies the card to the inventory and the currencies into the resource bar.

#include "core/game/LobbyGameMode.h"
#include "engine/object/GameObject.h"
#include "services/RewardedAd.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/CardVFX.h"
#include "ui/NewRewardPanel.h"
#include "ui/ResVFX.h"
#include "ui/UIDailyDeals.h"
#include "ui/UILobby.h"
#include "ui/UIShop.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

class LobbyRewardPopUpTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
        Ads = std::make_shared<test::FakeRewardedAd>();
        InstallRewardedAds(Ads);
    }
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    NewRewardPanel* PopUp() { return eng().FindObjectOfType<NewRewardPanel>(); }
    size_t Flying() { return eng().ObjectsOfType<CardVFX>().size() + eng().ObjectsOfType<ResVFX>().size(); }

    std::shared_ptr<test::FakeRewardedAd> Ads;
};

TEST_F(LobbyRewardPopUpTest, AWatchedDealShowsItsFormAndCollectingFliesEverything) {
    Lobby().OnUpperRessClick();
    world().StepSeconds(1);
    ASSERT_TRUE(Lobby().Shop);
    UIDailyDeals* Deals = Lobby().Shop->DailyDeals.Get();
    ASSERT_NE(Deals, nullptr);
    ASSERT_FALSE(Deals->Deals().empty());
    const Lumo::Item Deal = Deals->Deals()[0];
    Ads->Outcomes = {ERewardedAdResult::FINISHED};
    Deals->OnCardClick(0);
    world().StepSeconds(3);
    NewRewardPanel* P = PopUp();
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Shown(), std::vector<Lumo::Item>{Deal});
    const size_t Before = Flying();
    P->OnCollectClick();
    world().Step(2);
    world().StepSeconds(NewRewardPanel::FadeOutSeconds + 0.1);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_GT(Flying(), Before);

    // Currencies from a bought offer: one view each, flown on collect; boxes alone show nothing.
    Lobby().ShowNewRewardPanel({{"LootBox", "RareBox", 1}});
    EXPECT_EQ(PopUp(), nullptr);
    Lobby().ShowNewRewardPanel(
        {{"Resource", "HARD", 100}, {"Resource", "SOFT", 1000}, {"LootBox", "RareBox", 1}});
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUp()->Shown().size(), 2u);
    world().StepSeconds(3);
    PopUp()->OnCollectClick();
    world().StepSeconds(NewRewardPanel::FadeOutSeconds + 0.1);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_GE(eng().ObjectsOfType<ResVFX>().size(), 1u);
}

} // namespace
} // namespace Orb
