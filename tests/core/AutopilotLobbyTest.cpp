// The autopilot's lobby errands on a player with something to do: a ready box in its slot, cards and
// coins for two upgrades of the active form, two road prizes, one of them scrolled out of view. It
// does them all by taps before it presses play, and what it did is saved.

#include "core/Autopilot.h"
#include "core/LobbyGameMode.h"
#include "core/OrbGameInstance.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/AProgress.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

class AutopilotLobbyTest : public test::WorldFixture {};

TEST_F(AutopilotLobbyTest, OpensBoxesUpgradesAndClaimsBeforePlaying) {
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    User& Player = *OrbGameInstance::I()->Usr;
    // WOLF_1 at level 1 needs 2 cards and 100 SOFT, then 8 cards and 200 SOFT.
    Player.Inv->Add(Lumo::Item("EvoForm", "WOLF_1", 10), true);
    Player.Inv->Add(Lumo::Item("Resource", "SOFT", 100), true);
    Player.Inv->Add(Lumo::Item("Resource", "RATING", 45), true); // 50 and 75 SOFT waiting
    const int Soft = Player.Inv->GetUserItem("Resource", "SOFT")->Amount;

    Autopilot Pilot;
    bool bPlayPressed = false;
    for (int Frame = 0; Frame < 60 * 60 && !bPlayPressed && !Pilot.Failed(); ++Frame) {
        Pilot.Tick(eng());
        world().Step();
        bPlayPressed = LobbyGameMode::Exist() && LobbyGameMode::I()->bMatchSearching;
    }
    ASSERT_TRUE(bPlayPressed) << Pilot.Status();
    EXPECT_EQ(Pilot.LobbyBoxesOpened(), 1); // the supply box every player starts with
    EXPECT_EQ(Pilot.UpgradesMade(), 2);
    EXPECT_EQ(Pilot.RoadPrizesClaimed(), 2);
    const Lumo::Item* Wolf = Player.Inv->GetUserItem("EvoForm", "WOLF_1");
    ASSERT_NE(Wolf, nullptr);
    EXPECT_EQ(Wolf->MaxAmount, 3);
    EXPECT_EQ(Wolf->Amount, 0);
    EXPECT_EQ(Player.RatingProgress->ClaimedReward, 2);
    // Both prizes in, both upgrades paid (the supply box may have added coins of its own).
    EXPECT_GE(Player.Inv->GetUserItem("Resource", "SOFT")->Amount, Soft + 50 + 75 - 100 - 200);
    EXPECT_FALSE(LobbyGameMode::I()->UILobby->IsHeroInventoryOpen());
}

} // namespace
} // namespace Orb
