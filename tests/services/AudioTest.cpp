// The sound player against the recording audio service: scene tables, UIDs, intervals, volumes,
// delayed sounds and widget sounds.

#include "services/Audio.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAudioService.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "services/PlayAudio.h"
#include "services/SceneAudio.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using engine::RecordingAudioService;
using Lumo::Audio;
using Lumo::SceneAudio;

// One frame of 10 ms. The waits below are whole numbers of these frames.
constexpr float kDt = 1.f / 100.f;

// Each test gets a content folder of small sound recipes, an engine reading it and an audio
// service that records instead of playing. MakePlayer builds the player, Scene hands it a clip
// list, Seconds lets time pass, and the service then tells what was heard.
class AudioTest : public testing::Test {
protected:
    AudioTest() {
        std::filesystem::create_directories(content.path() / "sounds");
        // Clip lengths matter to the interval tests: sustain plus decay gives 0.1 s for the coin
        // clips and 2 s for S_Long. S_Broken names a wave that is not accepted.
        Recipe("S_Coins_1", R"({"Kind":"Sfx","Sustain":0.05,"Decay":0.05,"Frequency":900})");
        Recipe("S_Coins_2", R"({"Kind":"Sfx","Sustain":0.05,"Decay":0.05,"Frequency":1200})");
        Recipe("S_Long", R"({"Kind":"Sfx","Sustain":1.5,"Decay":0.5})");
        Recipe("S__x", R"({"Kind":"Sfx","Sustain":0.05,"Decay":0.05})");
        Recipe("S_Broken", R"({"Kind":"Sfx","Wave":"organ"})");
        Recipe("M_Loop", R"({"Kind":"Music","Bars":1,"Voices":[{"Notes":"C4 E4"}]})");
        eng = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content.path()});
        service = std::make_shared<RecordingAudioService>();
        engine::Platform::Get().audio = service;
    }
    ~AudioTest() override {
        // The engine goes first, so that objects being destroyed still find the audio service in
        // the platform.
        eng.reset();
        engine::Platform::Get().Reset();
    }

    void Recipe(const std::string& name, const std::string& text) {
        std::ofstream(content.path() / "sounds" / (name + ".json")) << text;
    }
    Audio* MakePlayer() {
        engine::GameObject* go = engine::GameObject::Create("OrbGameInstance");
        auto* audio = go->AddComponent<Audio>();
        // Both sources have to be in place before Init, which applies the stored volumes. The
        // second is put in the music group so that the two volumes act separately.
        audio->SFXSource = engine::MakeRef(go->AddComponent<engine::AudioSource>());
        auto* music = go->AddComponent<engine::AudioSource>();
        music->group = engine::AudioGroup::Music;
        audio->MusicSource = engine::MakeRef(music);
        audio->Init();
        return audio;
    }
    // A scene's SceneAudio with these clips; it hands itself over when it starts (next frame).
    void Scene(std::vector<std::string> clips, std::string music = {}) {
        auto* s = engine::GameObject::Create("SceneAudio")->AddComponent<SceneAudio>();
        s->AllClips = std::move(clips);
        s->BGMusic = std::move(music);
        // Without this flag the scene counts as having no sound list, even when clips are given.
        s->bHasList = true;
        eng->Tick(kDt);
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, since the division may land just under a whole
        // number: 0.05 s gives 5 ticks.
        for (int i = 0; i < int(s / kDt + 0.5); ++i) {
            eng->Tick(kDt);
        }
    }

    // Declared before the engine and therefore destroyed after it, so the folder outlives its
    // reader.
    Orb::test::TempDir content{"orb-sounds"};
    std::unique_ptr<engine::Engine> eng;
    std::shared_ptr<RecordingAudioService> service;
};

TEST_F(AudioTest, ClipNamesGiveTheirSoundUID) {
    // The UID runs from the S_ prefix to the next underscore, so S_a_b_c gives "a". An underscore
    // right after the prefix belongs to the UID, so S__x gives "_x". A missing or lower-case
    // prefix, or nothing after it, gives an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"S_Coins_1", "Coins"}, {"S_Win", "Win"}, {"S__x", "_x"}, {"S_a_b_c", "a"},
        {"Coins", ""},          {"s_Coins", ""},  {"S_", ""},     {"M_Lobby", ""},
    };
    for (const auto& [name, uid] : cases) {
        EXPECT_EQ(Audio::SoundUIDOf(name), uid) << name;
    }
}

TEST_F(AudioTest, SceneTableGroupsClipsByUIDAndStartsTheMusic) {
    Audio* audio = MakePlayer();
    engine::LogCapture log;
    // Six clips but two table entries: two coin clips share a UID, S__x has its own, one recipe is
    // malformed, one has no file, and the music clip has no UID.
    Scene({"S_Coins_1", "S_Coins_2", "S__x", "S_Broken", "S_Missing", "M_Loop"}, "M_Loop");

    ASSERT_EQ(audio->TypeClipTable.count("Coins"), 1u);
    EXPECT_EQ(audio->TypeClipTable["Coins"].size(), 2u);
    EXPECT_EQ(audio->TypeClipTable["Coins"][1]->name(), "S_Coins_2") << "in list order";
    EXPECT_EQ(audio->TypeClipTable.count("_x"), 1u);
    EXPECT_EQ(audio->TypeClipTable.count("Broken"), 0u) << "a malformed recipe is silent";
    EXPECT_EQ(audio->TypeClipTable.size(), 2u) << "clips without a UID are not played by one";
    EXPECT_EQ(log.Count(LogLevel::Error, "'Wave' must be one of"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "no recipe at"), 1u);
    EXPECT_EQ(service->Music(), "M_Loop");

    // Index picks a clip; out of range plays nothing.
    service->ClearCalls();
    EXPECT_TRUE(Audio::PlaySound("Coins", 1));
    EXPECT_EQ(service->Played(), std::vector<std::string>{"S_Coins_2"});
    // Waits out the interval, so the refusal that follows is due to the index and not to the play
    // just before.
    Seconds(0.2);
    EXPECT_FALSE(Audio::PlaySound("Coins", 2));
    EXPECT_TRUE(Audio::PlaySound("_x", -1));

    // A second scene replaces the table; the broken clip is not reported again.
    Scene({"S_Broken", "S_Coins_1"});
    // Down from two clips to one: the new list replaces the old one and is not merged into it.
    EXPECT_EQ(audio->TypeClipTable["Coins"].size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Wave' must be one of"), 1u);
}

TEST_F(AudioTest, RandomPickReachesEveryClipOfTheUID) {
    Audio* audio = MakePlayer();
    // Half a frame, so a play on every tick is past the interval and all 40 succeed.
    audio->GlobalSoundDelayValue = kDt / 2;
    Scene({"S_Coins_1", "S_Coins_2"});
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(Audio::PlaySound("Coins", -1));
        eng->Tick(kDt);
    }
    const auto played = service->Played();
    EXPECT_EQ(played.size(), 40u);
    // An even choice would give each clip about 20 of the 40. The bound is far lower, so chance
    // hardly ever fails the test, while a pick stuck on one clip does.
    EXPECT_GT(std::count(played.begin(), played.end(), "S_Coins_1"), 5);
    EXPECT_GT(std::count(played.begin(), played.end(), "S_Coins_2"), 5);
}

TEST_F(AudioTest, IntervalKeepsRepeatsFromStacking) {
    Audio* audio = MakePlayer();
    Scene({"S_Coins_1", "S_Long"});
    Seconds(1); // "now" is scene time, not time since start

    // 0.1 s between plays of a UID: 0.05 apart plays once, 0.15 apart twice.
    EXPECT_TRUE(Audio::PlaySound("Coins"));
    // The second try comes 0.05 s after the first play and is refused; the third comes 0.15 s
    // after it and passes the 0.1 s interval.
    Seconds(0.05);
    EXPECT_FALSE(Audio::PlaySound("Coins"));
    Seconds(0.1);
    EXPECT_TRUE(Audio::PlaySound("Coins"));
    EXPECT_TRUE(Audio::PlaySound("Long")) << "each UID has its own interval";

    // 0: a clip's own length; the 2-second clip waits out its length.
    audio->GlobalSoundDelayValue = 0;
    // With the interval at 0 the 2 s length of S_Long decides: refused at 1.9 s, played at 2.1 s.
    Seconds(1.9);
    EXPECT_FALSE(Audio::PlaySound("Long"));
    Seconds(0.2);
    EXPECT_TRUE(Audio::PlaySound("Long"));
}

TEST_F(AudioTest, WhatPlaysNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(Audio::PlaySound("Coins")) << "no sound player yet";
    Audio* audio = MakePlayer();
    EXPECT_FALSE(Audio::PlaySound("Coins")) << "no scene table yet";

    // A scene without a sound list: the fixed error with the scene's name, and silence.
    auto* s = engine::GameObject::Create("SceneAudio")->AddComponent<SceneAudio>();
    // The clips are set but the list flag is not, so they must not become playable.
    s->AllClips = {"S_Coins_1"};
    eng->Tick(kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to load sounds for Current Scene! "));
    EXPECT_FALSE(Audio::PlaySound("Coins"));

    Scene({"S_Coins_1"}, "M_Loop");
    // A UID that no recipe plays is reported once; one that only this scene lacks is not.
    EXPECT_FALSE(Audio::PlaySound("Nothing"));
    EXPECT_FALSE(Audio::PlaySound("Nothing"));
    // S_Long has a recipe but is not in this scene's list, which is normal and gives no warning.
    // The count of 1 below covers this and both "Nothing" calls.
    EXPECT_FALSE(Audio::PlaySound("Long"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "No sound recipe plays for this sound UID"), 1u);

    // Effects off: nothing plays, the music goes on.
    service->ClearCalls();
    audio->SetSFXVolume(0);
    EXPECT_FALSE(Audio::PlaySound("Coins"));
    EXPECT_TRUE(service->Played().empty());
    EXPECT_EQ(service->Music(), "M_Loop");

    // The volume is turned up again along with removing the source, so that the missing source is
    // the one reason left for silence.
    audio->SFXSource = {};
    audio->SetSFXVolume(1);
    EXPECT_FALSE(Audio::PlaySound("Coins")) << "no effect source";
}

TEST_F(AudioTest, DelayedSoundWaitsItsSeconds) {
    MakePlayer();
    Scene({"S_Coins_1"});
    Audio::PlaySoundWithDelay("Coins", -1, 0.5f);
    // The delay is bracketed: silent at 0.4 s, heard by 0.6 s.
    Seconds(0.4);
    EXPECT_TRUE(service->Played().empty());
    Seconds(0.2);
    EXPECT_EQ(service->Played(), std::vector<std::string>{"S_Coins_1"});
}

TEST_F(AudioTest, VolumesAreStoredAppliedMutedAndRestored) {
    engine::PrefsStore& prefs = eng->prefs();
    // Stored before the player is made, because Init reads them.
    prefs.SetFloat(Audio::SoundVolumeKey, 0.5f);
    prefs.SetFloat(Audio::MusicVolumeKey, 0.25f);
    Audio* audio = MakePlayer();
    EXPECT_FLOAT_EQ(service->SoundVolume(), 0.5f) << "Init applies the stored volumes";
    EXPECT_FLOAT_EQ(service->MusicVolume(), 0.25f);

    audio->SetMusicVolume(0);
    EXPECT_FLOAT_EQ(prefs.GetFloat(Audio::MusicVolumeKey, -1), 0.f);
    EXPECT_TRUE(audio->IsMusicMuted());
    audio->SetMusicVolume(1);
    EXPECT_FLOAT_EQ(service->MusicVolume(), 1.f);

    // Mute remembers the volume; a second mute does not forget it.
    Audio::ToggleSFXMute(true);
    Audio::ToggleSFXMute(true);
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_FLOAT_EQ(service->SoundVolume(), 0.f);
    // Had the second mute stored the current volume, this would be 0 and unmuting would bring back
    // silence.
    EXPECT_FLOAT_EQ(prefs.GetFloat(Audio::LastActiveSFXVolumeKey, -1), 0.5f);
    Audio::ToggleSFXMute(false);
    EXPECT_FLOAT_EQ(audio->SFXVolume(), 0.5f);
    EXPECT_FLOAT_EQ(service->SoundVolume(), 0.5f);

    // A temporary silence leaves the settings alone and gives the sources their volumes back.
    audio->TemporaryDisableSounds(true);
    EXPECT_FLOAT_EQ(service->SoundVolume(), 0.f);
    EXPECT_FLOAT_EQ(service->MusicVolume(), 0.f);
    // The setting keeps its value while the service is at 0; reading the volume back from the
    // service here would lose it.
    EXPECT_FLOAT_EQ(audio->SFXVolume(), 0.5f);
    audio->TemporaryDisableSounds(false);
    EXPECT_FLOAT_EQ(service->SoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(service->MusicVolume(), 1.f);
}

TEST_F(AudioTest, StoredVolumesOutsideTheRangeAreClamped) {
    // The number 7 is pulled down to 1. The text cannot be read as a number, so the music starts
    // from its default, also 1.
    eng->prefs().SetFloat(Audio::SoundVolumeKey, 7.f);
    eng->prefs().SetString(Audio::MusicVolumeKey, "loud"); // another type reads as the default
    engine::LogCapture log;
    Audio* audio = MakePlayer();
    EXPECT_FLOAT_EQ(service->SoundVolume(), 1.f);
    EXPECT_FLOAT_EQ(service->MusicVolume(), 1.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside 0 to 1"));
    audio->SetSFXVolume(-3);
    EXPECT_FLOAT_EQ(eng->prefs().GetFloat(Audio::SoundVolumeKey, -1), 0.f);
}

TEST_F(AudioTest, PlayAudioSoundsOnEnableDisableAndClick) {
    Audio* audio = MakePlayer();
    // An interval of 1 ms is shorter than a frame, so repeats one tick apart are not held back and
    // the counts depend on PlayAudio alone.
    audio->GlobalSoundDelayValue = 0.001f;
    Scene({"S_Coins_1", "S_Coins_2", "S__x"});
    engine::Canvas* canvas = engine::CreateCanvas("Canvas");
    engine::Button* button =
        engine::CreateButton("Button", &canvas->gameObject(), "OK", {0.5f, 0.5f}, {200, 100});
    engine::GameObject* go = &button->gameObject();
    // Inactive while the component is added and filled in, so that its first enable already knows
    // which sound to play.
    go->SetActive(false);
    auto* sounds = go->AddComponent<Lumo::PlayAudio>();
    sounds->OnEnableSound = "_x";
    sounds->OnClickSound = "Coins";
    sounds->OnDisableSound = "_x";

    go->SetActive(true);
    EXPECT_EQ(service->Played(), std::vector<std::string>{"S__x"});
    eng->Tick(kDt);
    button->Press();
    EXPECT_EQ(service->Played().size(), 2u);
    // The coin clip is picked at random from two, so it is compared by UID and not by name.
    EXPECT_EQ(Audio::SoundUIDOf(service->Played()[1]), "Coins");
    eng->Tick(kDt);
    go->SetActive(false);
    EXPECT_EQ(service->Played().size(), 3u);
    button->Press();
    EXPECT_EQ(service->Played().size(), 3u) << "a disabled one stops listening";

    // On-screen only: a widget moved off the screen is silent, back on it sounds again.
    service->ClearCalls();
    sounds->bOnScreenOnly = true;
    go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {200, 100}, {3000, 0});
    eng->Tick(kDt);
    go->SetActive(true);
    EXPECT_TRUE(service->Played().empty());
    // Disabled while still off the screen, so the disable sound is held back too. Moving it back
    // first would add a second play to the list below.
    go->SetActive(false);
    go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {200, 100});
    eng->Tick(kDt);
    go->SetActive(true);
    EXPECT_EQ(service->Played(), std::vector<std::string>{"S__x"});
}

TEST_F(AudioTest, OnScreenOnlyInTheWorldAsksTheMainCamera) {
    Audio* audio = MakePlayer();
    audio->GlobalSoundDelayValue = 0.001f;
    Scene({"S__x"});
    engine::GameObject* thing = engine::GameObject::Create("Thing");
    thing->SetActive(false);
    auto* sounds = thing->AddComponent<Lumo::PlayAudio>();
    sounds->OnEnableSound = "_x";
    sounds->bOnScreenOnly = true;
    EXPECT_FALSE(sounds->CanPlay("_x")) << "no main camera: nothing is on screen";

    engine::GameObject* cam = engine::GameObject::Create("Camera");
    // The tag is what makes this the main camera; the component alone is not enough for the check.
    cam->tag = engine::Camera::kMainTag;
    cam->AddComponent<engine::Camera>();
    eng->Tick(kDt);
    EXPECT_TRUE(sounds->CanPlay("_x"));
    thing->transform().SetPosition({500, 0, 0});
    EXPECT_FALSE(sounds->CanPlay("_x")) << "far outside the view";
    thing->transform().SetPosition({1, 1, 0});
    thing->SetActive(true);
    // One play in total: the CanPlay calls above only ask and make no sound.
    EXPECT_EQ(service->Played(), std::vector<std::string>{"S__x"});
}

TEST_F(AudioTest, EachEngineHasItsOwnPlayerAndDevice) {
    Audio* audio = MakePlayer();
    Scene({"S_Coins_1"});
    {
        engine::Engine other(engine::EngineConfig{.contentDir = content.path()});
        auto otherService = std::make_shared<RecordingAudioService>();
        engine::Platform::Get().audio = otherService;
        // While the second engine exists it is the current one, and it has no player, so the first
        // engine's must not be found through it.
        EXPECT_EQ(Audio::I(), nullptr);
        EXPECT_FALSE(Audio::PlaySound("Coins"));
        EXPECT_TRUE(otherService->Calls().empty());
    }
    EXPECT_EQ(Audio::I(), audio);
    EXPECT_TRUE(Audio::PlaySound("Coins"));
    // The platform still holds the second service at this point, yet the sound goes to the first:
    // a player stays with the device it started on.
    EXPECT_EQ(service->Played(), std::vector<std::string>{"S_Coins_1"});
}

} // namespace
