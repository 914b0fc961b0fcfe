// Every sound the game names for its screens is heard in play: a round of the scripted player (lobby,
// battle with two quick taps on the fire button, end screen, back in the lobby), a reward of both
// currencies and a box flying in, the arcade's new chapter, and a visit to the settings, with the
// sounds taken from what reached the sound device.

#include "combat/modes/ArcadeProgress.h"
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
#include "ui/UIArcadePanel.h"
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
    int BattleFrames = 0;
    bool bTapped = false;
    for (int Frame = 0; Frame < 60 * 240 && !Pilot.Done() && !Pilot.Failed(); ++Frame) {
        if (CombatGameMode::Exist() && !bJoystick) {
            engine::Canvas* Hud = engine::CreateCanvas("HUD");
            engine::CreateJoystick("Joystick", &Hud->gameObject(), {0.22f, 0.14f}, {360, 360});
            bJoystick = true;
        }
        // Three seconds into the battle the player taps fire twice: the second tap finds the gun
        // reloading.
        BattleFrames = CombatGameMode::Exist() ? BattleFrames + 1 : 0;
        if (BattleFrames == 180 && !bTapped) {
            const engine::GameObject* Fire = eng().Find("FireButton");
            ASSERT_NE(Fire, nullptr);
            ASSERT_TRUE(world().ClickButton(Fire));
            ASSERT_TRUE(world().ClickButton(Fire));
            bTapped = true;
        }
        Pilot.Tick(eng());
        world().Step();
    }
    EXPECT_TRUE(bTapped);
    ASSERT_TRUE(Pilot.Done()) << Pilot.Status();
    ASSERT_TRUE(LobbyGameMode::Exist());
    world().StepSeconds(8); // the won amounts fly into the bar

    // Both currencies and a box won in battle (whatever the round above won) fly into the bar and
    // settle into a slot; the bar counts each landing.
    UILobby& Lobby = *LobbyGameMode::I()->UILobby;
    const std::vector<Lumo::Item> Won = {Lumo::Item("Resource", "SOFT", 40),
                                         Lumo::Item("Resource", "HARD", 3)};
    OrbGameInstance::I()->Usr->Inv->Add(Won, false);
    OrbGameInstance::I()->LastReward = Won;
    OrbGameInstance::I()->Usr->Inv->Add(Lumo::Item("LootBox", "RareBox", 1), false);
    Lobby.ShowCombatReward();
    world().StepSeconds(8);

    // Back from a won arcade stage that completed a chapter: the new chapter's message.
    LobbyGameMode::I()->ArcadeResult = ArcadeProgress::NEW_CHAPTER;
    Lobby.ShowNewChapterPanel();
    world().StepSeconds(0.5);
    NewChapterPanel* Chapter = eng().FindObjectOfType<NewChapterPanel>();
    ASSERT_NE(Chapter, nullptr);
    engine::GameObject::Destroy(&Chapter->gameObject());
    LobbyGameMode::I()->ArcadeResult = 0;
    world().StepSeconds(0.3);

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
    // The screens' sounds (buttons, panels, boxes, rewards, the form inventory, the arcade) and the
    // battle's that a round always makes. A won battle says "Win"; a lost one "Lose".
    for (const char* Uid : {S::Click, S::PanelOpen, S::PanelClose, S::Coins, S::CollectSound, S::MechSelect,
                            S::NewLootBox, S::LootBoxJump, S::LootBoxBlow, S::AddXP, S::ChooseSkill, S::Spin,
                            S::VoiceFirstBlood, S::DryShot, S::LocationComplete}) {
        EXPECT_TRUE(Heard.count(Uid)) << Uid << " was never played";
    }
    EXPECT_TRUE(Heard.count(S::Win) || Heard.count(S::Lose));
}

} // namespace
} // namespace Orb
