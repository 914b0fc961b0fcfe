// The box offered at the end of a battle: opened by an ad or HARD into its slot or, with full slots,
// straight away; a short purse or a refused ad changes nothing; the caller hears once.

#include "ui/LootboxInCombatPanel.h"

#include "engine/object/GameObject.h"
#include "tests/meta/LootBoxWorld.h"

#include <gtest/gtest.h>
#include <optional>

namespace Orb {
namespace {

using EState = Lumo::FLootBox::EState;

class LootboxInCombatPanelTest : public testing::Test {
protected:
    void SetUp() override {
        W.Begin();
        Ads = std::make_shared<test::FakeRewardedAd>();
        InstallRewardedAds(Ads);
    }
    LootboxInCombatPanel* Open(const char* UID, int Slot) {
        auto* P = LootboxInCombatPanel::Build(W.Eng->CreateObject("EndScreen"));
        P->Init(UID, Slot, [this](bool b) {
            EXPECT_FALSE(Closed) << "heard twice";
            Closed = b;
        });
        return P;
    }
    test::LootBoxWorld W;
    std::shared_ptr<test::FakeRewardedAd> Ads;
    std::optional<bool> Closed;
};

TEST_F(LootboxInCombatPanelTest, AWatchedAdOpensTheBoxInItsSlot) {
    const int Slot = W.Boxes->AddBox("RareBox");
    auto* P = Open("RareBox", Slot);
    EXPECT_EQ(P->Price(), 3600); // 7200 s at 2 s per HARD
    Ads->Outcomes = {ERewardedAdResult::DISMISSED};
    P->OnAdClick();
    EXPECT_FALSE(Closed);
    EXPECT_EQ(W.State(Slot), EState::NEW);
    Ads->Outcomes = {ERewardedAdResult::FINISHED};
    const int Hard = W.Amount("HARD");
    P->OnAdClick();
    EXPECT_EQ(Closed, true);
    EXPECT_EQ(W.Boxes->GetMyBox(Slot), nullptr);
    EXPECT_EQ(W.Amount("HARD"), Hard + 7);
    EXPECT_EQ(Ads->Shown, (std::vector<std::string>{"combat_lootbox", "combat_lootbox"}));
}

TEST_F(LootboxInCombatPanelTest, WithFullSlotsHardOpensItAtOnceOrItIsLost) {
    auto* P = Open("CommonBox", -1);
    ASSERT_EQ(P->Price(), 1800);
    int Asked = 0;
    std::function<void(bool)> ShopClosed;
    P->OpenSmallShop = [&](std::function<void(bool)> OnClosed) {
        ++Asked;
        ShopClosed = std::move(OnClosed);
    };
    const auto Slots = W.Boxes->PlayerBoxes;
    P->OnHardClick(); // 50 HARD is not enough: the small shop
    EXPECT_EQ(Asked, 1);
    EXPECT_FALSE(Closed);
    EXPECT_EQ(W.Amount("HARD"), 50);
    P->OnHardClick(); // held while the shop is up
    EXPECT_EQ(Asked, 1);
    ASSERT_TRUE(ShopClosed);
    ShopClosed(false);

    W.Usr->Inv->Add(Lumo::Item("Resource", "HARD", 2000), true);
    const int Soft = W.Amount("SOFT");
    P->OnHardClick();
    EXPECT_EQ(Closed, true);
    ASSERT_EQ(P->Reward().size(), 3u); // RewardAmount 3
    int WonSoft = 0, WonHard = 0;
    for (const Lumo::Item& I : P->Reward()) {
        (I.UID == "SOFT" ? WonSoft : WonHard) += I.Amount;
    }
    EXPECT_EQ(W.Amount("SOFT"), Soft + WonSoft);
    EXPECT_EQ(W.Amount("HARD"), 2050 - 1800 + WonHard);
    EXPECT_EQ(W.Boxes->PlayerBoxes, Slots);
    W.Restart();
    EXPECT_EQ(W.Amount("HARD"), 2050 - 1800 + WonHard);

    Closed.reset();
    auto* Lost = Open("CommonBox", -1);
    const int HardBefore = W.Amount("HARD");
    Lost->OnLaterClick();
    EXPECT_EQ(Closed, false);
    EXPECT_EQ(W.Amount("HARD"), HardBefore);
}

} // namespace
} // namespace Orb
