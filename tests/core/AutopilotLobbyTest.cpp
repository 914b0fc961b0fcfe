// The autopilot's lobby errands after a battle, on a player with something to do: the ready supply box,
// cards and coins for upgrades of the active form, road prizes (out of view once the road opens at the
// current level). It does them all by taps before it presses play again.

#include "combat/modes/CombatGameMode.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "core/tools/Autopilot.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/AProgress.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/UILobby.h"
#include "ui/UIRatingRoadmap.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

class AutopilotLobbyTest : public test::WorldFixture {};

TEST_F(AutopilotLobbyTest, AfterABattleItOpensBoxesUpgradesAndClaimsBeforePlayingAgain) {
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    User& Player = *OrbGameInstance::I()->Usr;
    // WOLF_1 at level 1 needs 2 cards and 100 SOFT, then 8 cards and 200 SOFT.
    Player.Inv->Add(Lumo::Item("EvoForm", "WOLF_1", 10), true);
    Player.Inv->Add(Lumo::Item("Resource", "SOFT", 1000), true);
    Player.Inv->Add(Lumo::Item("Resource", "RATING", 45), true); // 50 and 75 SOFT waiting

    Autopilot::Options Options;
    Options.roundTrips = 2;
    Autopilot Pilot(Options);
    bool bSecondPlay = false;
    bool bJoystick = false;
    for (int Frame = 0; Frame < 60 * 240 && !bSecondPlay && !Pilot.Failed(); ++Frame) {
        if (CombatGameMode::Exist() && !bJoystick) {
            engine::Canvas* Hud = engine::CreateCanvas("HUD");
            engine::CreateJoystick("Joystick", &Hud->gameObject(), {0.22f, 0.14f}, {360, 360});
            bJoystick = true;
        }
        bJoystick = bJoystick && CombatGameMode::Exist();
        Pilot.Tick(eng());
        world().Step();
        bSecondPlay =
            Pilot.RoundTrips() == 1 && LobbyGameMode::Exist() && LobbyGameMode::I()->bMatchSearching;
    }
    ASSERT_TRUE(bSecondPlay) << Pilot.Status();
    EXPECT_GE(Pilot.LobbyBoxesOpened(), 1); // the supply box every player starts with, kept for later
    EXPECT_GE(Pilot.UpgradesMade(), 2);
    EXPECT_GE(Pilot.RatingPrizesClaimed(), 2);
    const Lumo::Item* Wolf = Player.Inv->GetUserItem("EvoForm", "WOLF_1");
    ASSERT_NE(Wolf, nullptr);
    EXPECT_EQ(Wolf->MaxAmount, 1 + Pilot.UpgradesMade());
    // Every prize reached is taken; nothing is left open on the way to the battle.
    EXPECT_EQ(Player.RatingProgress->ClaimableRewardsCount(), 0);
    EXPECT_GE(Player.RatingProgress->ClaimedReward, 2);
    EXPECT_FALSE(LobbyGameMode::I()->UILobby->IsHeroInventoryOpen());
    EXPECT_FALSE(LobbyGameMode::I()->UILobby->RatingRoadmap->IsShown());
}

} // namespace
} // namespace Orb
