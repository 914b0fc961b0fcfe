// Every sound the game names for its screens is heard in play: a round of the scripted player (lobby,
// battle, end screen, won box, back in the lobby) plus a visit to the settings, with the sounds taken
// from what reached the sound device.

#include "combat/modes/CombatGameMode.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "core/tools/Autopilot.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAudioService.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "services/Audio.h"
#include "services/SoundUIDs.h"
#include "tests/support/WorldFixture.h"
#include "ui/BottomButtons.h"
#include "ui/SettingsPanel.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Orb {
namespace {

class SoundCoverageTest : public test::WorldFixture {};

TEST_F(SoundCoverageTest, EveryNamedSoundIsPlayedBySomeScreen) {
    auto Device = std::make_shared<engine::RecordingAudioService>();
    engine::Platform::Get().audio = Device;
    world().StartGame();
    Autopilot Pilot;
    bool bJoystick = false;
    for (int Frame = 0; Frame < 60 * 240 && !Pilot.Done() && !Pilot.Failed(); ++Frame) {
        if (CombatGameMode::Exist() && !bJoystick) {
            engine::Canvas* Hud = engine::CreateCanvas("HUD");
            engine::CreateJoystick("Joystick", &Hud->gameObject(), {0.22f, 0.14f}, {360, 360});
            bJoystick = true;
        }
        Pilot.Tick(eng());
        world().Step();
    }
    ASSERT_TRUE(Pilot.Done()) << Pilot.Status();
    ASSERT_TRUE(LobbyGameMode::Exist());
    world().StepSeconds(8); // the won amounts fly into the bar

    // A box won in battle settles into its slot (whether or not the round above won one).
    UILobby& Lobby = *LobbyGameMode::I()->UILobby;
    OrbGameInstance::I()->Usr->Inv->Add(Lumo::Item("LootBox", "RareBox", 1), false);
    Lobby.ShowCombatReward();
    world().StepSeconds(2);

    // The settings, opened from the lobby and closed again.
    ASSERT_TRUE(world().ClickButton(&Lobby.SideButtons->Entry("Settings")->gameObject()));
    world().StepSeconds(0.8);
    ASSERT_TRUE(world().ClickButton(&Lobby.Settings->CloseButton->gameObject()));
    world().StepSeconds(0.8);

    std::set<std::string> Heard;
    for (const std::string& Clip : Device->Played()) {
        Heard.insert(Lumo::Audio::SoundUIDOf(Clip));
    }
    namespace S = Lumo::SoundUIDs;
    // The screens' sounds (buttons, panels, boxes, rewards, the form inventory) and the battle's that
    // a round always makes. A won battle says "Win"; a lost one "Lose". ("CollectSound", the bar's
    // landing, is not heard in this flow yet: left to the resource bar's own tests.)
    for (const char* Uid :
         {S::Click, S::PanelOpen, S::PanelClose, S::Coins, S::MechSelect, S::NewLootBox, S::LootBoxJump,
          S::LootBoxBlow, S::AddXP, S::ChooseSkill, S::Spin, S::VoiceFirstBlood}) {
        EXPECT_TRUE(Heard.count(Uid)) << Uid << " was never played";
    }
    EXPECT_TRUE(Heard.count(S::Win) || Heard.count(S::Lose));
}

} // namespace
} // namespace Orb
