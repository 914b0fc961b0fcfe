// The game's own sounds in a headless run: every scene brings its list, the music follows the scene,
// and the settings survive a restart.

#include "combat/modes/CombatGameMode.h"
#include "core/game/LobbyGameMode.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAudioService.h"
#include "engine/ui/Button.h"
#include "services/Audio.h"
#include "services/SoundUIDs.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

class GameSoundTest : public test::WorldFixture {
protected:
    // Call this before StartGame, so that the game starts with the recorder in place. The test
    // keeps a shared pointer to read back what was played and at which volume.
    std::shared_ptr<engine::RecordingAudioService> Install() {
        auto service = std::make_shared<engine::RecordingAudioService>();
        engine::Platform::Get().audio = service;
        return service;
    }
};

TEST_F(GameSoundTest, LobbyAndBattleBringTheirMusicAndEveryNamedSound) {
    auto service = Install();
    // Starts capturing before the game does, so that sound complaints logged during start-up and
    // scene loading are counted at the end as well.
    engine::LogCapture log;
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    EXPECT_EQ(service->Music(), "M_Lobby");
    Lumo::Audio* audio = Lumo::Audio::I();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(Lumo::Audio::PlaySound(Lumo::SoundUIDs::MechSelect));
    EXPECT_TRUE(Lumo::Audio::PlaySound(Lumo::SoundUIDs::Coins));

    ASSERT_TRUE(world().ClickButton(&LobbyGameMode::I()->UILobby->PlayButton->gameObject()));
    ASSERT_TRUE(world().StepUntil([] { return CombatGameMode::Exist(); }, 15));
    EXPECT_EQ(service->Music(), "M_Battle");
    // Every sound the battle asks for by name is in the arena's table.
    for (const Lumo::SoundUIDs::Named& n : Lumo::SoundUIDs::All()) {
        // Only sounds whose scene list names the arena are looked up; those of other scenes need
        // not be in the table here.
        if (std::find(n.Scenes.begin(), n.Scenes.end(), "Arena") != n.Scenes.end()) {
            EXPECT_EQ(audio->TypeClipTable.count(n.UID), 1u) << n.UID;
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Sound"), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "sounds"), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "sound"), 0u);
}

TEST_F(GameSoundTest, SettingsSurviveARestart) {
    auto service = Install();
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    Lumo::Audio::I()->SetSFXVolume(0);
    Lumo::Audio::I()->SetMusicVolume(0);

    world().Restart();
    // A new recorder that has never been told a volume. The zeros read from it below can only come
    // from the saved settings, not from the first run.
    service = Install();
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    EXPECT_TRUE(Lumo::Audio::I()->IsMuted());
    EXPECT_TRUE(Lumo::Audio::I()->IsMusicMuted());
    EXPECT_FLOAT_EQ(service->SoundVolume(), 0.f);
    EXPECT_FLOAT_EQ(service->MusicVolume(), 0.f);
    // While effects are muted the call reports false. The music differs: it keeps its track and
    // only its volume is zero.
    EXPECT_FALSE(Lumo::Audio::PlaySound(Lumo::SoundUIDs::Coins));
    EXPECT_EQ(service->Music(), "M_Lobby") << "muted music still runs, silently, so unmuting resumes it";
}

} // namespace
} // namespace Orb
