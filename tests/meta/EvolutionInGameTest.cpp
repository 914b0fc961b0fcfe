// The evolution rules over the running game: the registry's content, the user's inventory and the lobby.

#include "core/Persistence.h"
#include "core/game/LoadingGameMode.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/EvoGridController.h"
#include "meta/Evolution.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/TermsPanel.h"
#include "ui/UILoaderBetween.h"

#include <gtest/gtest.h>

namespace {

using EVO::Evolution;
using Lumo::Item;
using Orb::LobbyGameMode;
using Orb::OrbGameInstance;

// Runs the rules against the started game instead of a hand-made grid, with each test beginning in
// the lobby.
class EvolutionInGameTest : public Orb::test::WorldFixture {
protected:
    // The base fixture has to make the world before the game can start in it. If the lobby is not
    // reached, the fatal assertion keeps the test body from running, where the lobby and user
    // pointers are used unchecked.
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(Orb::test::ReachLobby(world()));
    }
    // Looks the user up on every call and dereferences it unchecked, so it is for use only while
    // the game is running.
    static Orb::User& User() { return *OrbGameInstance::I()->Usr; }
    static const EVO::FEvoForm* Form(const std::string& UID) {
        return EVO::EvoWorld::Current().Forms->Get(UID);
    }
};

TEST_F(EvolutionInGameTest, UpgradePaysFromTheInventoryTellsTheLobbyAndSaves) {
    const EVO::FEvoForm* Wolf = Evolution::GetCurrentEvoForm();
    ASSERT_NE(Wolf, nullptr);
    EXPECT_EQ(Wolf->UID(), "WOLF_1");
    EXPECT_TRUE(Evolution::UserHasForm("WOLF_1"));
    EXPECT_FALSE(Evolution::UserHasForm("BEAR_1"));
    EXPECT_EQ(Evolution::GetHealth(Wolf), Wolf->Unit.GetHP());

    int Cards = 0;
    std::optional<Item> Cost;
    Item* Owned = nullptr;
    // Supplies the number of cards and the price, so the test follows the game's content instead
    // of fixed numbers.
    ASSERT_TRUE(Evolution::TryGetUpgradeDataForForm(Wolf, Cards, Cost, Owned));
    EXPECT_FALSE(Evolution::UpgradeEvoForm(Wolf, false)); // no cards yet
    User().Inv->Add(Item("EvoForm", "WOLF_1", Cards), true);
    const int Soft = User().Inv->GetUserItem("Resource", "SOFT")->Amount;
    ASSERT_GE(Soft, Cost->Amount);

    std::vector<Item> Upgrades;
    engine::Connection Conn =
        LobbyGameMode::I()->EventOnUnitUpgrade.Add([&](const Item& I) { Upgrades.push_back(I); });
    // Taken before the upgrade, since health is worked out from the level the user holds at the
    // time of the call.
    const int HealthBefore = Evolution::GetHealth(Wolf);
    ASSERT_TRUE(Evolution::UpgradeEvoForm(Wolf, false));
    // The cards are spent down to 0 and the level, held in MaxAmount, is now 2.
    EXPECT_EQ(*User().Inv->GetUserItem("EvoForm", "WOLF_1"), Item("EvoForm", "WOLF_1", 0, 2));
    EXPECT_EQ(User().Inv->GetUserItem("Resource", "SOFT")->Amount, Soft - Cost->Amount);
    ASSERT_EQ(Upgrades.size(), 1u);
    EXPECT_EQ(Upgrades[0].UID, "WOLF_1");
    EXPECT_GT(Evolution::GetHealth(Wolf), HealthBefore);

    // The upgrade saved the inventory by itself.
    world().Restart(false);
    // Reads the stored record directly. The fallback is an empty store, so a missing save would
    // fail the null check.
    const auto Saved = Lumo::Persistence::GetEncrypted<Lumo::ItemStore>(Orb::Inventory::SaveKey, {});
    ASSERT_NE(Saved.Get("EvoForm", "WOLF_1"), nullptr);
    EXPECT_EQ(Saved.Get("EvoForm", "WOLF_1")->MaxAmount, 2);
}

TEST_F(EvolutionInGameTest, TheLobbyControllerSwitchesToAnOwnedBranch) {
    EVO::EvoGridController* Ctr = LobbyGameMode::I()->EGridCTR.Get();
    ASSERT_NE(Ctr, nullptr);
    ASSERT_TRUE(Ctr->CurrentSelectedForm);
    EXPECT_EQ(Ctr->CurrentSelectedForm->UID(), "WOLF_1");

    // Selecting a form the user does not own is allowed; making its branch active is refused and
    // branch 0 stays.
    Ctr->OnEvoGridEntryClick(Form("BEAR_1"));
    EXPECT_FALSE(Ctr->SetNewActiveEvoBranch());
    EXPECT_EQ(User().Data.CurrentActiveEvoBranch, 0);

    // The selection still stands, so owning one card is enough for the same call to succeed
    // without another click.
    User().Inv->Add(Item("EvoForm", "BEAR_1", 1), true);
    EXPECT_TRUE(Ctr->SetNewActiveEvoBranch());
    EXPECT_EQ(User().Data.CurrentActiveEvoBranch, 1);
    EXPECT_EQ(Ctr->GetCurrentSelectedBranch(), 1);
    EXPECT_EQ(Evolution::GetCurrentEvoForm()->UID(), "BEAR_1");
    EXPECT_EQ(OrbGameInstance::GetCurrentEvoForm().UID(), "BEAR_1");
}

} // namespace
