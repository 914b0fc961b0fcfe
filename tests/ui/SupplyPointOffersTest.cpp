// The supply point's offers: a heal or a skill pick for a watched ad ("supply_point_heal" /
// "supply_point_skill") or for HARD; a refused payment takes nothing and opens the small shop; closing
// declines. The supply point counts what was taken and offers nothing more once it is used up.

#include "combat/modes/SupplyPoint.h"
#include "engine/object/GameObject.h"
#include "tests/meta/LootBoxWorld.h"
#include "ui/SupplyPointInfoPanel.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace Orb {
namespace {

class SupplyPointOffersTest : public testing::Test {
protected:
    void SetUp() override {
        W.Begin();
        Ads = std::make_shared<test::FakeRewardedAd>();
        InstallRewardedAds(Ads);
        Panel = SupplyPointInfoPanel::Build(W.Eng->CreateObject("Panels"));
        Panel->OpenSmallShop = [this](std::function<void(bool)> OnClosed) {
            ++ShopAsked;
            ShopClosed = std::move(OnClosed);
        };
    }
    SupplyPointInfoPanel::ClosedCallback Record() {
        Outcome.reset();
        return [this](bool bSuccess, bool bHeal) {
            EXPECT_FALSE(Outcome) << "heard twice";
            Outcome = std::pair{bSuccess, bHeal};
        };
    }
    test::LootBoxWorld W;
    std::shared_ptr<test::FakeRewardedAd> Ads;
    SupplyPointInfoPanel* Panel = nullptr;
    std::optional<std::pair<bool, bool>> Outcome;
    int ShopAsked = 0;
    std::function<void(bool)> ShopClosed;
};

TEST_F(SupplyPointOffersTest, AWatchedAdGrantsAndASkippedOneDoesNot) {
    Ads->Outcomes = {ERewardedAdResult::DISMISSED, ERewardedAdResult::FINISHED};
    Panel->ShowHeals(Record(), Lumo::Item("Resource", "HARD", 5));
    Panel->OnAdClick();
    EXPECT_EQ(Outcome, (std::pair{false, true}));
    Panel->ShowSkills(2, Record(), Lumo::Item("Resource", "HARD", 8), false);
    Panel->OnAdClick();
    EXPECT_EQ(Outcome, (std::pair{true, false}));
    EXPECT_EQ(Ads->Shown, (std::vector<std::string>{"supply_point_heal", "supply_point_skill"}));
    EXPECT_EQ(W.Amount("HARD"), 50);
}

TEST_F(SupplyPointOffersTest, HardPaysAtOnceAndTheShortPurseGoesToTheShop) {
    Panel->ShowHeals(Record(), Lumo::Item("Resource", "HARD", 30));
    Panel->OnBuyClick();
    EXPECT_EQ(Outcome, (std::pair{true, true}));
    EXPECT_EQ(W.Amount("HARD"), 20);

    Panel->ShowSkills(2, Record(), Lumo::Item("Resource", "HARD", 30), false);
    Panel->OnBuyClick();
    EXPECT_FALSE(Outcome) << "a refused payment is no answer yet";
    EXPECT_EQ(ShopAsked, 1);
    EXPECT_EQ(W.Amount("HARD"), 20);
    Panel->OnBuyClick(); // held while the shop is up
    Panel->OnCloseClick();
    EXPECT_EQ(ShopAsked, 1);
    EXPECT_FALSE(Outcome);
    W.Usr->Inv->Add(Lumo::Item("Resource", "HARD", 40), true);
    ASSERT_TRUE(ShopClosed);
    ShopClosed(true);
    Panel->OnBuyClick();
    EXPECT_EQ(Outcome, (std::pair{true, false}));
    EXPECT_EQ(W.Amount("HARD"), 30);
    // Paid for good: the save holds it.
    W.Restart();
    EXPECT_EQ(W.Amount("HARD"), 30);
}

TEST_F(SupplyPointOffersTest, ClosingDeclinesAndTheCountersStopAtZero) {
    engine::GameObject* Root = W.Eng->CreateObject("BP_SupplyPoint");
    auto* SP = Root->AddComponent<SupplyPoint>();
    SP->SupplyPointConfig = std::make_shared<SupplyPointSO>();
    SP->InfoPanel = engine::MakeRef(Panel);
    SP->Setup(nullptr);
    EXPECT_EQ(SP->SkillsLeft, 2);
    EXPECT_EQ(SP->HealsLeft, 1);
    SP->OnPanelClosed(false, true);
    EXPECT_EQ(SP->HealsLeft, 1);
    SP->OnPanelClosed(true, true);
    SP->OnPanelClosed(true, false);
    SP->OnPanelClosed(true, false);
    SP->OnPanelClosed(true, false);
    EXPECT_EQ(SP->HealsLeft, 0);
    EXPECT_EQ(SP->SkillsLeft, 0);
    // Used up: stepping on a point opens no offer (no pawn is needed to see that).
    Panel->ShowHeals(Record(), Lumo::Item("Resource", "HARD", 5));
    Panel->OnCloseClick();
    EXPECT_EQ(Outcome, (std::pair{false, true}));
    EXPECT_FALSE(Panel->IsOffering());
}

} // namespace
} // namespace Orb
