// The autopilot plays a battle through the screens only: a finger on the joystick while it fights,
// the revive offer answered, the won box and the reward dealt with, and the rounds asked for saved.

#include "combat/modes/CombatGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "core/tools/Autopilot.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/User.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

class AutopilotBattleTest : public test::WorldFixture {};

TEST_F(AutopilotBattleTest, PlaysTwoBattlesWithTheJoystickAndSavesBoth) {
    world().StartGame();
    Autopilot::Options options;
    options.roundTrips = 2;
    Autopilot pilot(options);
    int battles = 0;
    int framesMoving = 0, framesInBattle = 0;
    bool bJoystick = false;
    for (int frame = 0; frame < 60 * 240 && !pilot.Done() && !pilot.Failed(); ++frame) {
        if (CombatGameMode::Exist() && !bJoystick) {
            // The battle screen's stick where the real HUD puts it.
            engine::Canvas* hud = engine::CreateCanvas("HUD");
            engine::CreateJoystick("Joystick", &hud->gameObject(), {0.22f, 0.14f}, {360, 360});
            bJoystick = true;
            ++battles;
        }
        if (!CombatGameMode::Exist()) {
            bJoystick = false;
        }
        pilot.Tick(eng());
        world().Step();
        if (CombatGameMode::Exist() && CombatGameMode::I()->CState.bRunning) {
            ++framesInBattle;
            framesMoving += eng().input().Move().SqrLength() > 0.01f;
        }
    }
    ASSERT_TRUE(pilot.Done()) << pilot.Status();
    EXPECT_EQ(battles, 2);
    // The thumb stays on the stick for most of the fight.
    EXPECT_GT(framesMoving, framesInBattle / 2);
    world().Restart();
    world().StartGame();
    world().Step(5);
    User* user = OrbGameInstance::GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetStat("QMTotalBattles"), 2.f);
    EXPECT_EQ(user->GetStat("TotalBattles"), 2.f);
    ASSERT_NE(user->Inv->GetUserItem("Resource", "RATING"), nullptr);
    EXPECT_GT(user->Inv->GetUserItem("Resource", "RATING")->Amount, 0);
}

} // namespace
} // namespace Orb
