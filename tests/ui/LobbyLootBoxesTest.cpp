// The lobby's slot row and its panels, driven through their buttons: the supply box opened from its
// slot, a new box settling in, the box panel's start, ad and HARD actions, and doubling a reward once.

#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/LootBoxController.h"
#include "services/RewardedAd.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/LootboxPanel.h"
#include "ui/OpenedBoxPanel.h"
#include "ui/UIAnimatedItem.h"
#include "ui/UILobby.h"
#include "ui/UILootBox.h"
#include "ui/UILootBoxes.h"
#include "ui/UIShop.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

using EState = Lumo::FLootBox::EState;

class LobbyLootBoxesTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
        Ads = std::make_shared<test::FakeRewardedAd>();
        InstallRewardedAds(Ads);
    }
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    static Lumo::LootBoxController& Boxes() { return *OrbGameInstance::I()->LBController; }
    static User& Player() { return *OrbGameInstance::I()->Usr; }
    UILootBox& Slot(int i) { return *Lobby().UIBoxes->Slots[static_cast<size_t>(i)]; }
    // The panels and banners a tap opens are made by the asset loader by the next frame.
    bool Click(const engine::Ref<engine::Button>& B) {
        const bool bClicked = B && world().ClickButton(&B->gameObject());
        world().Step();
        return bClicked;
    }
    int Amount(const char* UID) {
        const Lumo::Item* I = Player().Inv->GetUserItem("Resource", UID);
        return I ? I->Amount : 0;
    }
    // The newest message banner's text.
    static std::string Banner() {
        return Lobby().InfoPanels.empty() ? "" : Lobby().InfoPanels.back()->Description->text;
    }
    std::shared_ptr<test::FakeRewardedAd> Ads;
};

TEST_F(LobbyLootBoxesTest, TheSupplyBoxOpensFromItsSlotAndPaysOnCollect) {
    ASSERT_EQ(Lobby().UIBoxes->Slots.size(), static_cast<size_t>(Boxes().SlotCount()));
    ASSERT_EQ(Boxes().GetMyBox(0)->State, EState::READY_TO_OPEN);
    EXPECT_EQ(Slot(0).Label->text, "OPEN");
    EXPECT_FALSE(Slot(1).SlotButton->interactable); // empty
    const int Soft = Amount("SOFT"), Hard = Amount("HARD");

    ASSERT_TRUE(Click(Slot(0).SlotButton));
    world().StepSeconds(2);
    auto* Panel = eng().FindObjectOfType<OpenedBoxPanel>();
    ASSERT_NE(Panel, nullptr);
    // The reward is in the inventory already; the panel shows it.
    int ShownCoins = 0;
    for (const Lumo::Item& I : Panel->Shown()) {
        ShownCoins += (I.UID == "SOFT" || I.UID == "HARD") ? I.Amount : 0;
    }
    EXPECT_FALSE(Panel->Shown().empty());
    EXPECT_EQ((Amount("SOFT") - Soft) + (Amount("HARD") - Hard), ShownCoins);
    EXPECT_FALSE(Panel->DoubleButton->gameObject().ActiveSelf()); // supply boxes are not doubled
    EXPECT_EQ(Boxes().GetMyBox(0)->State, EState::OPENING);
    EXPECT_EQ(Slot(0).Label->text.find("SID_"), std::string::npos) << Slot(0).Label->text; // its time left

    ASSERT_TRUE(Click(Panel->CollectButton));
    world().StepSeconds(1);
    EXPECT_EQ(eng().FindObjectOfType<OpenedBoxPanel>(), nullptr);

    // Tapping it again before it is ready only tells the time left.
    ASSERT_TRUE(Click(Slot(0).SlotButton));
    ASSERT_EQ(Lobby().InfoPanels.size(), 1u);
    EXPECT_TRUE(Lobby().InfoPanels.back()->gameObject().ActiveInHierarchy());
    EXPECT_EQ(Banner().rfind("OPENS IN ", 0), 0u) << Banner();
}

TEST_F(LobbyLootBoxesTest, ANewBoxSettlesAndIsStartedSpedUpAndBoughtFromItsPanel) {
    const int SlotNum = Player().Inv->Add(Lumo::Item("LootBox", "CommonBox", 1), false).MaxAmount;
    ASSERT_GE(SlotNum, 1);
    EXPECT_EQ(Boxes().GetMyBox(SlotNum)->State, EState::NEW);
    Lobby().ShowCombatReward();
    EXPECT_EQ(Boxes().GetMyBox(SlotNum)->State, EState::IDLE);
    world().Step(2);

    ASSERT_TRUE(Click(Slot(SlotNum).SlotButton));
    auto* Panel = eng().FindObjectOfType<LootboxPanel>();
    ASSERT_NE(Panel, nullptr);
    EXPECT_TRUE(Panel->StartButton->gameObject().ActiveSelf());
    EXPECT_FALSE(Panel->AdButton->gameObject().ActiveSelf());
    ASSERT_TRUE(Click(Panel->StartButton));
    EXPECT_EQ(Boxes().GetMyBox(SlotNum)->State, EState::OPENING);
    world().Step(2);
    ASSERT_TRUE(Panel->AdButton->gameObject().ActiveSelf());

    // A dismissed ad changes nothing; a watched one moves the timer on by half an hour.
    const int Left = Boxes().SecondsLeft(SlotNum);
    Ads->Outcomes = {ERewardedAdResult::DISMISSED, ERewardedAdResult::FINISHED};
    ASSERT_TRUE(Click(Panel->AdButton));
    EXPECT_EQ(Boxes().SecondsLeft(SlotNum), Left);
    world().Step(2);
    ASSERT_TRUE(Click(Panel->AdButton));
    EXPECT_EQ(Boxes().SecondsLeft(SlotNum), Left - Lumo::LootBoxController::AdsSpeedUpSeconds);
    EXPECT_EQ(Ads->Shown, (std::vector<std::string>{"speed_up", "speed_up"}));

    // Not enough HARD: the panel closes and the shop opens; with enough it opens at once.
    world().Step(2);
    ASSERT_TRUE(Click(Panel->HardButton));
    world().Step(1);
    EXPECT_EQ(eng().FindObjectOfType<LootboxPanel>(), nullptr);
    ASSERT_TRUE(Lobby().Shop);
    EXPECT_EQ(Boxes().GetMyBox(SlotNum)->State, EState::OPENING);
    world().StepSeconds(1); // shown before it can close
    Lobby().Shop->Close();
    world().StepSeconds(1);

    Player().Inv->Add(Lumo::Item("Resource", "HARD", 1000), true);
    const int Price = Boxes().OpenNowPrice(SlotNum);
    const int Hard = Amount("HARD");
    ASSERT_TRUE(Click(Slot(SlotNum).SlotButton));
    Panel = eng().FindObjectOfType<LootboxPanel>();
    ASSERT_NE(Panel, nullptr);
    ASSERT_TRUE(Click(Panel->HardButton));
    EXPECT_EQ(Boxes().GetMyBox(SlotNum), nullptr);
    auto* Opened = eng().FindObjectOfType<OpenedBoxPanel>();
    ASSERT_NE(Opened, nullptr);
    world().StepSeconds(Lumo::UIAnimatedItem::Duration() + 0.1); // the chest bursts open first
    int HardWon = 0;
    for (const Lumo::Item& I : Opened->Shown()) {
        HardWon += I.UID == "HARD" ? I.Amount : 0;
    }
    EXPECT_EQ(Amount("HARD"), Hard - Price + HardWon);
}

TEST_F(LobbyLootBoxesTest, ACommonBoxRewardIsDoubledOnceByAWatchedAd) {
    const int SlotNum = Boxes().AddBox("CommonBox");
    Boxes().SetIdle(SlotNum);
    Boxes().StartOpen(SlotNum);
    // A million seconds is over 11 days, meant to outlast the opening time so that the box is
    // ready without stepping through it.
    Boxes().SpeedUp(SlotNum, 1000000);
    ASSERT_EQ(Boxes().GetMyBox(SlotNum)->State, EState::READY_TO_OPEN);
    world().Step(2);
    const int Soft = Amount("SOFT");
    ASSERT_TRUE(Click(Slot(SlotNum).SlotButton));
    world().StepSeconds(1);
    auto* Panel = eng().FindObjectOfType<OpenedBoxPanel>();
    ASSERT_NE(Panel, nullptr);
    int Won = 0;
    for (const Lumo::Item& I : Panel->Shown()) {
        Won += I.UID == "SOFT" ? I.Amount : 0;
    }
    EXPECT_EQ(Amount("SOFT"), Soft + Won);
    ASSERT_TRUE(Panel->DoubleButton->gameObject().ActiveSelf());

    // The failed ad comes first, to show that it neither pays nor uses up the offer: the button
    // must still take the second click.
    Ads->Outcomes = {ERewardedAdResult::FAILED, ERewardedAdResult::FINISHED};
    ASSERT_TRUE(Click(Panel->DoubleButton));
    EXPECT_FALSE(Panel->IsDoubled());
    EXPECT_EQ(Amount("SOFT"), Soft + Won);
    world().Step(2);
    ASSERT_TRUE(Click(Panel->DoubleButton));
    EXPECT_TRUE(Panel->IsDoubled());
    // Doubling adds the won amount once more: from 100 with 30 won, the balance goes to 130 on
    // opening and 160 after the ad.
    EXPECT_EQ(Amount("SOFT"), Soft + 2 * Won);
    EXPECT_FALSE(Panel->DoubleButton->gameObject().ActiveSelf());
    // Called directly, as a hidden button cannot be clicked. The list of shown ads below must
    // still hold two entries, so this press does not start a third ad.
    Panel->OnDoubleClick(); // a second press after the button is gone does nothing
    EXPECT_EQ(Amount("SOFT"), Soft + 2 * Won);
    EXPECT_EQ(Ads->Shown, (std::vector<std::string>{"double_lootbox", "double_lootbox"}));
}

} // namespace
} // namespace Orb
