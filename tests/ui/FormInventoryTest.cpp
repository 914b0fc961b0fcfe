// The form inventory driven through its widgets: the grid laid out from a small evolution config, the
// branch choice, and every outcome of the upgrade button (each payment, too few cards or coins, a
// failed or missing ad, a form not owned) with what is saved.

#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/EvoGridController.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "tests/meta/EvoTestWorld.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/DragRotation.h"
#include "ui/InfoPanel.h"
#include "ui/UIEvoFormEntry.h"
#include "ui/UIEvolutionGrid.h"
#include "ui/UIEvolutionGridLevel.h"
#include "ui/UILobby.h"
#include "ui/UISelectEvoBranchButton.h"
#include "ui/UIUpgradeEvoFormButton.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

using EState = EVO::UIUpgradeEvoFormButton::EState;

class FormInventoryTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
        Ads = std::make_shared<test::FakeRewardedAd>();
        InstallRewardedAds(Ads);
    }
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    static EVO::UIEvolutionGrid& Grid() { return *Lobby().EvoGrid; }
    static EVO::UIUpgradeEvoFormButton& Upgrade() { return *Grid().UpgradeButton; }
    static Inventory& Inv() { return *OrbGameInstance::I()->Usr->Inv; }
    static int Amount(const char* Type, const char* UID) {
        const Lumo::Item* I = Inv().GetUserItem(Type, UID);
        return I ? I->Amount : 0;
    }
    static int Level(const char* UID) {
        const Lumo::Item* I = Inv().GetUserItem("EvoForm", UID);
        return I ? I->MaxAmount : 0;
    }
    // Sets a resource to an exact amount.
    static void SetResource(const char* UID, int Value) {
        const int Now = Amount("Resource", UID);
        Lumo::Item Left;
        if (Now > Value) {
            Inv().PayItem(Lumo::Item("Resource", UID, Now - Value), Left);
        } else if (Now < Value) {
            Inv().Add(Lumo::Item("Resource", UID, Value - Now), true);
        }
    }
    bool Tap(engine::GameObject* G) { return G && world().ClickButton(G); }
    // Opens the inventory by tapping the form and selects a cell by tapping it.
    void Select(int Branch, int Row) {
        if (Lobby().IsHeroInventoryOpen()) {
            ASSERT_TRUE(Tap(&Grid().CloseButton->gameObject()));
        }
        ASSERT_TRUE(Tap(&LobbyGameMode::I()->DragRotation->gameObject()));
        world().StepSeconds(0.3);
        EVO::UIEvoFormEntry* Entry = Grid().EntryAt(Branch, Row);
        ASSERT_NE(Entry, nullptr);
        ASSERT_TRUE(Tap(&Entry->MyButton->gameObject())) << Branch << "," << Row;
        ASSERT_EQ(Grid().Highlighted(), Entry);
    }
    // A banner it shows is made by the asset loader by the next frame.
    bool PressUpgrade() {
        const bool bPressed = Tap(&Upgrade().MyButton->gameObject());
        world().Step();
        return bPressed;
    }
    // The newest banner's text; ClearBanners empties them first, so a press that shows none reads "".
    static std::string Banner() {
        return Lobby().InfoPanels.empty() ? "" : Lobby().InfoPanels.back()->Description->text;
    }
    static void ClearBanners() {
        for (const auto& B : Lobby().InfoPanels) {
            if (B) {
                B->Description->text.clear();
            }
        }
    }
    std::shared_ptr<test::FakeRewardedAd> Ads;
};

TEST_F(FormInventoryTest, TheLobbyHasItsGridAndTheInventoryOpensAndClosesAsTheLobbyAsks) {
    EXPECT_TRUE(LobbyGameMode::I()->EGridCTR->UIGrid);
    EXPECT_FALSE(Grid().IsShown());
    ASSERT_TRUE(Tap(&LobbyGameMode::I()->DragRotation->gameObject()));
    world().StepSeconds(0.3);
    EXPECT_TRUE(Grid().IsShown());
    EXPECT_FALSE(Lobby().IsMenuShown());
    // Shown on the active branch's base form.
    ASSERT_NE(Grid().Highlighted(), nullptr);
    EXPECT_EQ(Grid().Highlighted()->Form->UID(), "WOLF_1");
    EXPECT_EQ(Grid().Rows.front()->Label->text, "I");
    ASSERT_TRUE(Tap(&Grid().CloseButton->gameObject()));
    EXPECT_FALSE(Grid().IsShown());
    EXPECT_TRUE(Lobby().IsMenuShown());
    EXPECT_EQ(Grid().Highlighted(), nullptr);

    // Not while a match search runs.
    LobbyGameMode::I()->bMatchSearching = true;
    Lobby().OpenHeroInventory();
    EXPECT_FALSE(Grid().IsShown());
    LobbyGameMode::I()->bMatchSearching = false;
}

TEST_F(FormInventoryTest, EveryOutcomeOfTheUpgradeButton) {
    const std::string NoRes = Lumo::Locale::GetText("SID_NO_RES");
    const std::string NoAds = Lumo::Locale::GetText("SID_NO_ADS");
    struct Case {
        const char* Name;
        const char* Form;
        int Branch, Row;
        int Cards, Soft, Hard;
        bool bAdLoaded;
        ERewardedAdResult AdResult;
        EState Expected;
        bool bUpgrades;
        int SoftAfter, HardAfter;
        std::string BannerAfter;
    };
    // Row 0 at level 1 needs 2 cards and 100 SOFT; row 3 needs 5 cards and 5 HARD (the shipped config).
    const Case Cases[] = {
        {"paid in SOFT", "WOLF_1", 0, 0, 2, 250, 0, true, ERewardedAdResult::FINISHED, EState::CAN_UPGRADE,
         true, 150, 0, ""},
        {"paid by an ad", "WOLF_1", 0, 0, 2, 40, 0, true, ERewardedAdResult::FINISHED, EState::ADS, true, 40,
         0, ""},
        {"an ad that fails", "WOLF_1", 0, 0, 2, 40, 0, true, ERewardedAdResult::FAILED, EState::ADS, false,
         40, 0, NoAds},
        {"an ad closed early", "WOLF_1", 0, 0, 2, 40, 0, true, ERewardedAdResult::DISMISSED, EState::ADS,
         false, 40, 0, ""},
        {"no ad to show", "WOLF_1", 0, 0, 2, 40, 0, false, ERewardedAdResult::FINISHED, EState::ADS, false,
         40, 0, NoAds},
        {"too few cards", "WOLF_1", 0, 0, 1, 250, 0, true, ERewardedAdResult::FINISHED,
         EState::NOT_ENOUGH_CARDS, false, 250, 0, NoRes},
        {"paid in HARD", "WOLF_4", 0, 3, 5, 0, 7, true, ERewardedAdResult::FINISHED, EState::CAN_UPGRADE,
         true, 0, 2, ""},
        {"HARD that is short", "WOLF_4", 0, 3, 5, 0, 4, true, ERewardedAdResult::FINISHED,
         EState::CAN_UPGRADE, false, 0, 4, NoRes},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Inv().Add(Lumo::Item("EvoForm", C.Form, 0), true);
        Lumo::Item* Owned = Inv().GetUserItem("EvoForm", C.Form);
        ASSERT_NE(Owned, nullptr);
        Owned->Amount = C.Cards;
        Owned->MaxAmount = 1;
        SetResource("SOFT", C.Soft);
        SetResource("HARD", C.Hard);
        Ads->bLoaded = C.bAdLoaded;
        Ads->Outcomes = {C.AdResult};
        Ads->Shown.clear();
        ClearBanners();
        Select(C.Branch, C.Row);
        EXPECT_EQ(Upgrade().State(), C.Expected);

        ASSERT_TRUE(PressUpgrade());
        EXPECT_EQ(Level(C.Form), C.bUpgrades ? 2 : 1);
        EXPECT_EQ(Amount("EvoForm", C.Form), C.bUpgrades ? 0 : C.Cards);
        EXPECT_EQ(Amount("Resource", "SOFT"), C.SoftAfter);
        EXPECT_EQ(Amount("Resource", "HARD"), C.HardAfter);
        EXPECT_EQ(Banner(), C.BannerAfter);
        if (C.Expected == EState::ADS && C.bAdLoaded) {
            EXPECT_EQ(Ads->Shown, std::vector<std::string>{"upgrade"});
        } else {
            EXPECT_TRUE(Ads->Shown.empty());
        }
        // The button can be pressed again whatever the ad did.
        EXPECT_TRUE(Upgrade().MyButton->interactable);
        // The cell and the button follow at once.
        const std::string Cards = C.bUpgrades ? "0/" : std::to_string(C.Cards) + "/";
        EXPECT_EQ(Grid().EntryAt(C.Branch, C.Row)->CardsText->text.rfind(Cards, 0), 0u)
            << Grid().EntryAt(C.Branch, C.Row)->CardsText->text;
        EXPECT_EQ(Grid().EntryAt(C.Branch, C.Row)->LevelText->text, C.bUpgrades ? "2" : "1");
    }
    // The upgrade is on disk as soon as it is done: a run that ends without another save keeps it.
    Inv().Add(Lumo::Item("EvoForm", "WOLF_1", 2), true);
    SetResource("SOFT", 300);
    Select(0, 0);
    ASSERT_TRUE(PressUpgrade());
    const int Upgraded = Level("WOLF_1");
    const int Cards = Amount("EvoForm", "WOLF_1");
    world().Restart(false);
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    EXPECT_EQ(Level("WOLF_1"), Upgraded);
    EXPECT_EQ(Amount("EvoForm", "WOLF_1"), Cards);
    EXPECT_EQ(Amount("Resource", "SOFT"), 200);
}

TEST_F(FormInventoryTest, AFormNotOwnedIsFoundInBoxesAndItsBranchCannotBeChosen) {
    Select(2, 0); // SNAKE_1 is not owned at the start
    EXPECT_EQ(Upgrade().State(), EState::FIND);
    EXPECT_FALSE(Grid().EntryAt(2, 0)->IsOwned());
    EXPECT_EQ(Grid().SelectButton->State(), EVO::UISelectEvoBranchButton::EStates::LOCKED);
    EXPECT_FALSE(Grid().SelectButton->MyButton->interactable);
    ASSERT_TRUE(PressUpgrade());
    EXPECT_EQ(Banner(), Lumo::Locale::GetText("SID_FIND_IN_BOXES"));
    EXPECT_EQ(Level("SNAKE_1"), 0);
}

TEST_F(FormInventoryTest, ChoosingAnOwnedBranchMakesItTheActiveOneAndMarksItsLine) {
    Inv().Add(Lumo::Item("EvoForm", "BEAR_1", 1), true);
    Select(1, 2); // a later form of the bear's branch chooses the branch too
    ASSERT_EQ(Grid().SelectButton->State(), EVO::UISelectEvoBranchButton::EStates::CAN_SELECT);
    ASSERT_TRUE(Tap(&Grid().SelectButton->MyButton->gameObject()));
    EXPECT_EQ(OrbGameInstance::I()->Usr->Data.CurrentActiveEvoBranch, 1);
    EXPECT_EQ(Grid().SelectButton->State(), EVO::UISelectEvoBranchButton::EStates::SELECTED);
    for (int Row = 0; Row < static_cast<int>(Grid().Rows.size()); ++Row) {
        EXPECT_TRUE(Grid().EntryAt(1, Row)->IsEquipped()) << Row;
        EXPECT_FALSE(Grid().EntryAt(0, Row)->IsEquipped()) << Row;
    }
    ASSERT_TRUE(Tap(&Grid().CloseButton->gameObject()));
    EXPECT_EQ(OrbGameInstance::I()->Usr->GetCurrentActiveUnit(), "BEAR_1");
}

// A grid from a small config (branch 1 skips two rows, branch 2 is a single form) in a bare canvas.
TEST_F(FormInventoryTest, TheGridIsLaidOutFromTheEvolutionConfig) {
    evotest::TestWorld Small;
    Small.Own("WOLF_1", 3, 1);
    Small.Own("BEAR_1", 0, 1);
    Small.User.CurrentActiveEvoBranch = 1;
    engine::Canvas* Canvas = engine::CreateCanvas("TestCanvas", 5);
    EVO::UIEvolutionGrid* G = EVO::UIEvolutionGrid::Build(&Canvas->gameObject());
    G->WorldSource = [&Small] { return Small.World(); };
    G->UpgradeButton->WorldSource = G->WorldSource;
    G->Show();
    world().StepSeconds(0.2);

    ASSERT_EQ(G->Rows.size(), 5u); // BEAR_3 sits in row 4
    const char* Labels[] = {"I", "II", "III", "IV", "V"};
    for (size_t Row = 0; Row < G->Rows.size(); ++Row) {
        EXPECT_EQ(G->Rows[Row]->Label->text, Labels[Row]);
        ASSERT_EQ(G->Rows[Row]->Entries.size(), 3u);
    }
    // Cells without a form are only the branch's line.
    for (auto [Branch, Row] : {std::pair{1, 2}, {1, 3}, {2, 1}, {0, 4}}) {
        EVO::UIEvoFormEntry* E = G->EntryAt(Branch, Row);
        EXPECT_FALSE(E->Form.has_value()) << Branch << "," << Row;
        EXPECT_FALSE(E->Content->ActiveSelf());
        EXPECT_TRUE(E->Link->gameObject().ActiveSelf());
    }
    EXPECT_EQ(G->EntryAt(1, 4)->Form->UID(), "BEAR_3");
    // The last row leads nowhere; the first comes from nowhere.
    for (int Branch = 0; Branch < 3; ++Branch) {
        EXPECT_FALSE(G->EntryAt(Branch, 4)->Connector->gameObject().ActiveSelf());
        EXPECT_FALSE(G->EntryAt(Branch, 0)->Link->gameObject().ActiveSelf());
    }
    // Owned, locked and ready to upgrade.
    EXPECT_TRUE(G->EntryAt(0, 0)->IsOwned());
    EXPECT_TRUE(G->EntryAt(0, 0)->CanUpgrade()); // 3 cards of the 1 needed
    EXPECT_EQ(G->EntryAt(0, 0)->CardsText->text, "3/1");
    EXPECT_FALSE(G->EntryAt(1, 0)->CanUpgrade());
    EXPECT_TRUE(G->EntryAt(1, 0)->Bar->ActiveSelf());
    EXPECT_FALSE(G->EntryAt(2, 0)->IsOwned());
    EXPECT_TRUE(G->EntryAt(2, 0)->LockedContent->ActiveSelf());
    // The active branch: its line in the active colour, its forms marked, its base form selected.
    EXPECT_TRUE(G->EntryAt(1, 1)->IsEquipped());
    EXPECT_EQ(G->EntryAt(1, 1)->Connector->color, G->ActiveColor);
    EXPECT_EQ(G->EntryAt(0, 1)->Connector->color, G->InactiveColor);
    EXPECT_FALSE(G->EntryAt(1, 2)->IsEquipped()); // an empty cell carries no mark
    ASSERT_NE(G->Highlighted(), nullptr);
    EXPECT_EQ(G->Highlighted()->Form->UID(), "BEAR_1");
    // A change of the user's cards shows on its cell.
    engine::GameObject::Destroy(&Canvas->gameObject());
}

} // namespace
} // namespace Orb
