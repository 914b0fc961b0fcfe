// The lobby's small widgets around the form: the tap hint that follows the menu, the count of forms
// that can be upgraded at the inventory's entry, the battle record dialog, and a won form's upgrade
// dialog.

#include "combat/modes/MatchSearchController.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "services/Locale.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/BottomButtons.h"
#include "ui/CanUpgradeLabel.h"
#include "ui/TapToModifyElement.h"
#include "ui/UIEvoFormRewardView.h"
#include "ui/UIEvolutionGrid.h"
#include "ui/UILobby.h"
#include "ui/UILobbyStats.h"
#include "ui/UIStats.h"
#include "ui/UIUpgradeEvoFormButton.h"
#include "ui/UIUpgradePopup.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

// Drives the lobby's widgets in a running game and checks what they display. The fixture starts
// the world and reaches the lobby before each test, and its accessors look the lobby and player up
// through the game singletons on each call. Tests act by clicks, raw pointer frames or direct
// calls, usually step the world so the widgets can react, then read texts, visibility or state. A
// second fixture derived from this one adds the path from a won card to its upgrade dialog.
class LobbyMarkersTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
        world().StepSeconds(0.5);
    }
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    static User& Player() { return *OrbGameInstance::I()->Usr; }
    static bool HintShown() { return Lobby().TapToModifyElement->IsShown(); }
};

TEST_F(LobbyMarkersTest, TheTapHintShowsOnlyWithTheMenu) {
    EXPECT_TRUE(HintShown());
    // No step lies between these calls and the checks, so the hint has to change inside the open
    // and close calls themselves.
    Lobby().OpenHeroInventory();
    EXPECT_FALSE(HintShown());
    Lobby().CloseHeroInventory();
    EXPECT_TRUE(HintShown());

    ASSERT_TRUE(world().ClickButton(&Lobby().PlayButton->gameObject()));
    world().Step();
    ASSERT_TRUE(LobbyGameMode::I()->bMatchSearching);
    EXPECT_FALSE(HintShown());
    LobbyGameMode::I()->MSearch->Cancel();
    world().Step();
    EXPECT_TRUE(HintShown());

    // It never takes a touch: a tap on it reaches the form and opens the inventory.
    const engine::Rect Hand =
        *Lobby().TapToModifyElement->Hand->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    // Press and release go in as separate frames with a step between them, both at the centre of
    // the hand, so the lobby sees a complete tap at one point.
    engine::InputFrame Down, Up;
    Down.pointer.push_back({engine::PointerEvent::Kind::Down, Hand.Center(), 0});
    Up.pointer.push_back({engine::PointerEvent::Kind::Up, Hand.Center(), 0});
    eng().input().Submit(Down);
    world().Step();
    eng().input().Submit(Up);
    world().Step();
    EXPECT_TRUE(Lobby().IsHeroInventoryOpen());
}

TEST_F(LobbyMarkersTest, TheUpgradeCountSitsOnTheInventoryEntryAndHidesAtZero) {
    CanUpgradeLabel& Label = *Lobby().CanUpgradeLabel;
    EXPECT_EQ(Label.gameObject().transform().Parent(),
              &Lobby().BottomButtons->Entry("Inventory")->gameObject());
    struct Case {
        int Count;
        bool bShown;
        const char* Text;
    };
    // The order matters: 0 hides a label that 3 had shown, -2 keeps it hidden and reads as "0",
    // and 1 has to bring it back.
    for (const Case& C :
         {Case{3, true, "3"}, Case{0, false, "0"}, Case{-2, false, "0"}, Case{1, true, "1"}}) {
        SCOPED_TRACE(C.Count);
        Lobby().SetCanUpgradeAmount(C.Count);
        EXPECT_EQ(Label.gameObject().ActiveSelf(), C.bShown);
        EXPECT_EQ(Label.AmountText->text, C.Text);
    }

    // Enough cards for the first form's next level: the count follows within the frame.
    Lobby().SetCanUpgradeAmount(0);
    // The count was just forced to 0, so a positive label after the step can only come from the
    // lobby recounting.
    Player().Inv->Add(Lumo::Item("EvoForm", "WOLF_1", 10), true);
    world().Step();
    const int Upgradable = Lobby().EvoGrid->CanUpgradeCount();
    // Without this check the comparison below could pass with 0 on both sides.
    ASSERT_GT(Upgradable, 0);
    EXPECT_EQ(Label.Amount(), Upgradable);
    EXPECT_TRUE(Label.gameObject().ActiveSelf());
}

TEST_F(LobbyMarkersTest, TheBattleRecordReadsTheStatisticsEachTimeItOpens) {
    for (const auto& [UID, Value] :
         {std::pair{StatUID::QMTotalBattles, 12.f}, std::pair{StatUID::QMTotalWins, 5.f},
          std::pair{StatUID::QMTotalKills, 31.f}, std::pair{StatUID::DoubleKills, 4.f},
          std::pair{StatUID::TrippleKills, 1.f}}) {
        Player().UpdateStat(UID, Value, true);
    }
    ASSERT_TRUE(world().ClickButton(&Lobby().SideButtons->Entry("Stats")->gameObject()));
    world().StepSeconds(0.6);
    UIStats& Stats = *Lobby().StatsPanel->Stats;
    ASSERT_TRUE(Stats.gameObject().ActiveInHierarchy());
    // Holds the panel by reference and reads the labels at call time, so the same lambda serves
    // both openings. This relies on the panel object outliving the close.
    const auto Shown = [&Stats] {
        return std::vector<std::string>{Stats.TotatBattles->text, Stats.TotalWins->text,
                                        Stats.TotalKills->text, Stats.DoubleKills->text,
                                        Stats.TrippleKills->text};
    };
    EXPECT_EQ(Shown(), (std::vector<std::string>{"12", "5", "31", "4", "1"}));

    // A battle later the dialog opens again with the new record.
    Lobby().StatsPanel->Close();
    world().StepSeconds(1);
    // With false as the last argument the value is added: 12 battles become 13 and 4 double kills
    // become 5, while the other three stay as they were.
    Player().UpdateStat(StatUID::QMTotalBattles, 1, false);
    Player().UpdateStat(StatUID::DoubleKills, 1, false);
    Lobby().ShowStatsPanel();
    world().StepSeconds(0.6);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"13", "5", "31", "5", "1"}));
}

} // namespace
} // namespace Orb

namespace Orb {
namespace {

// Inherits the lobby start and adds the steps from a won card to the open upgrade dialog.
class UpgradePopupTest : public LobbyMarkersTest {
protected:
    static UIUpgradePopup& Popup() { return *Lobby().UpgradePopup; }
    // A form's level is kept in its item's MaxAmount, while Amount counts its cards. A form the
    // player does not own reads as level 0.
    static int Level(const char* UID) {
        const Lumo::Item* I = Player().Inv->GetUserItem("EvoForm", UID);
        return I ? I->MaxAmount : 0;
    }
    // A reward of the form's cards, and a tap on its card once the reward panel stands.
    void WinCardsAndTapTheCard(const char* UID, int Cards) {
        const Lumo::Item Won("EvoForm", UID, Cards);
        // The panel is only handed the item to show, so the cards are granted separately and
        // beforehand.
        Player().Inv->Add(Won, true);
        Lobby().ShowNewRewardPanel({Won});
        world().StepSeconds(2);
        UIEvoFormRewardView* Card = nullptr;
        // Inactive cards are skipped, and if several active ones match, the last one found is
        // used.
        for (UIEvoFormRewardView* V : eng().ObjectsOfType<UIEvoFormRewardView>()) {
            if (V->GetItem().UID == UID && V->gameObject().ActiveInHierarchy()) {
                Card = V;
            }
        }
        // A fatal assertion in a helper leaves only the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_NE(Card, nullptr);
        ASSERT_TRUE(world().ClickButton(&Card->MyButton->gameObject()));
        world().StepSeconds(0.7);
    }
};

TEST_F(UpgradePopupTest, ATappedRewardCardOpensItsUpgradeWhichFollowsTheForm) {
    // Coins come first so that only cards can decide the button's state. Going from level 1 to 2
    // costs 2 cards and 100 SOFT, well within the 10 cards and 100000 SOFT given here.
    Player().Inv->Add(Lumo::Item("Resource", "SOFT", 100000), true);
    ASSERT_NO_FATAL_FAILURE(WinCardsAndTapTheCard("WOLF_1", 10));
    ASSERT_TRUE(Popup().IsPanelShown);
    EXPECT_EQ(Popup().EvoFormName->text, Lumo::Locale::GetText("SID_WOLF_1"));
    ASSERT_TRUE(Popup().View);
    EXPECT_EQ(Popup().View->GetItem().UID, "WOLF_1");
    EVO::UIUpgradeEvoFormButton& Button = *Popup().UpgradeEvoFormButton;
    EXPECT_EQ(Button.State(), EVO::UIUpgradeEvoFormButton::EState::CAN_UPGRADE);
    EXPECT_FALSE(Popup().UIStats->DamageAddedText->text.empty()) << "the next level's gain is shown";

    const int Before = Level("WOLF_1");
    // Kept as a copy, because the label's text is replaced when the upgrade goes through.
    const std::string DamageBefore = Popup().UIStats->DamageText->text;
    ASSERT_TRUE(world().ClickButton(&Button.MyButton->gameObject()));
    world().Step();
    EXPECT_EQ(Level("WOLF_1"), Before + 1);
    EXPECT_NE(Popup().UIStats->DamageText->text, DamageBefore) << "the numbers follow the upgrade";
    EXPECT_TRUE(engine::tween::IsTweening(Popup().UIStats->transform())) << "and punch";

    // Closed, it no longer follows the form.
    Popup().Close();
    // The punch from the upgrade must have run out before the last check, or it would be mistaken
    // for a reaction to the card added below.
    world().StepSeconds(1);
    world().StepSeconds(0.5);
    Player().Inv->Add(Lumo::Item("EvoForm", "WOLF_1", 1), true);
    world().Step();
    EXPECT_FALSE(engine::tween::IsTweening(Popup().UIStats->transform()));
}

TEST_F(UpgradePopupTest, TooFewCardsShowNoGain) {
    // One card is short of the 2 that level 1 asks for, so the button reports missing cards and
    // both gain texts stay empty.
    ASSERT_NO_FATAL_FAILURE(WinCardsAndTapTheCard("WOLF_1", 1));
    ASSERT_TRUE(Popup().IsPanelShown);
    EXPECT_EQ(Popup().UpgradeEvoFormButton->State(), EVO::UIUpgradeEvoFormButton::EState::NOT_ENOUGH_CARDS);
    EXPECT_TRUE(Popup().UIStats->DamageAddedText->text.empty());
    EXPECT_TRUE(Popup().UIStats->HealthAddedText->text.empty());
    const int Before = Level("WOLF_1");
    // Calls the handler directly instead of tapping, so the refusal has to come from the handler
    // and not from a button that ignores touches.
    Popup().UpgradeEvoFormButton->OnClick();
    world().Step();
    EXPECT_EQ(Level("WOLF_1"), Before);
}

} // namespace
} // namespace Orb
