// The settings as a player changes them in the lobby: every value is stored at once, applied at once
// and again after a restart on the same data folder; the language switch re-localizes what is open;
// keys and controller buttons are rebound; bad stored values fall back safely.

#include "core/VibroController.h"
#include "core/game/LobbyGameMode.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAudioService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/BottomButtons.h"
#include "ui/FPSDisplay.h"
#include "ui/KeyBindingsPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

using engine::InputAction;

// Drives the settings from a running lobby. StartInLobby has to come first in a test, and again
// after a restart, because the other helpers reach through the lobby and the audio service it sets
// up.
class SettingsTest : public test::WorldFixture {
protected:
    // Replaced on each start, so after a restart it holds what the new run applied and not what
    // was left from the run before.
    std::shared_ptr<engine::RecordingAudioService> service_;

    void StartInLobby() {
        service_ = std::make_shared<engine::RecordingAudioService>();
        // Installed before the game starts, so the volumes applied during startup are recorded
        // too.
        engine::Platform::Get().audio = service_;
        world().StartGame();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(test::ReachLobby(world()));
    }
    // Looked up on each call, so it gives the current lobby after a restart. It must not be called
    // before the lobby is reached.
    UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    SettingsPanel& OpenSettings() {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(world().ClickButton(&Lobby().SideButtons->Entry("Settings")->gameObject()));
        // Lets the dialog finish opening before a test uses it.
        world().StepSeconds(0.8);
        return *Lobby().Settings;
    }
    // Feeds one frame of input and runs one step on it. An empty frame stands for a step in which
    // nothing is pressed.
    void Press(engine::InputFrame Frame) {
        eng().input().Submit(std::move(Frame));
        world().Step();
    }
    // Null when there is no such object or it has no text, so tests assert on it before use. It is
    // searched for anew each time, which keeps it right after a restart.
    engine::Text* FPSLabel() {
        engine::GameObject* Label = eng().Find("FPSDisplay");
        return Label ? Label->GetComponent<engine::Text>() : nullptr;
    }
};

TEST_F(SettingsTest, EverySettingIsStoredAndAppliedAgainAfterARestart) {
    StartInLobby();
    ASSERT_NE(FPSLabel(), nullptr);
    EXPECT_FALSE(FPSLabel()->enabled()) << "the frame rate is off by default";
    SettingsPanel& Settings = OpenSettings();
    ASSERT_TRUE(Settings.IsPanelShown);
    // Vibration is toggled below, so the value expected after the restart is the opposite of this
    // one, whatever the default is.
    const bool bVibro = Settings.bVibroOn;

    // Two different volumes, so sound and music swapped on the way to storage or back would be
    // noticed.
    Settings.OnSoundsVolume(0.3f);
    Settings.OnMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(service_->SoundVolume(), 0.3f) << "applied at once";
    EXPECT_FLOAT_EQ(service_->MusicVolume(), 0.6f);
    // The image only shows the state; the button that takes the click is its parent.
    ASSERT_TRUE(world().ClickButton(Settings.VibroImage->gameObject().transform().Parent()));
    ASSERT_TRUE(world().ClickButton(Settings.FPSImage->gameObject().transform().Parent()));
    EXPECT_TRUE(FPSLabel()->enabled());
    // The label needs some running time before it shows a frame rate.
    world().StepSeconds(1);
    EXPECT_NE(FPSLabel()->text.find(" FPS"), std::string::npos);
    ASSERT_TRUE(world().ClickButton(&Settings.LanguageButtons[1]->gameObject()));
    // The language does not have to change within the click itself, so up to two seconds are
    // allowed for it.
    ASSERT_TRUE(world().StepUntil([] { return Lumo::Locale::I()->CurrentLanguage == Lumo::Lang::ru; }, 2));

    // Fire on F, and the first skill on the controller's Y (which the second skill loses).
    KeyBindingsPanel& Controls = *Settings.Bindings;
    Controls.Open();
    world().StepSeconds(0.8);
    Controls.BeginRebind(InputAction::Fire, KeyBindingsPanel::Device::Keyboard);
    // A frame with nothing pressed must leave the panel waiting; only the F in the next frame ends
    // it.
    Press({});
    EXPECT_TRUE(Controls.IsWaiting());
    engine::InputFrame Key;
    Key.keysDown = {"F"};
    Press(Key);
    EXPECT_FALSE(Controls.IsWaiting());
    // Without a connected controller the rebind below would not begin to wait.
    eng().input().gamepadsConnected = 1;
    Controls.BeginRebind(InputAction::Skill1, KeyBindingsPanel::Device::Controller);
    Press({});
    engine::InputFrame Pad;
    Pad.padDown = {"Y"};
    Press(Pad);
    EXPECT_EQ(eng().input().padMap.Keys(InputAction::Skill1), (std::vector<std::string>{"Y"}));
    // A button serves one action at a time here: giving Y to the first skill leaves the second
    // with an empty list, not with its old button.
    EXPECT_TRUE(eng().input().padMap.Keys(InputAction::Skill2).empty());

    // Values set above can reach the new run only through storage. Panels and labels are fetched
    // again from here on and not reused from the earlier run.
    world().Restart();
    StartInLobby();
    EXPECT_FLOAT_EQ(Lumo::Audio::I()->SFXVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Lumo::Audio::I()->BGMusicVolume(), 0.6f);
    // The same volumes are checked on the new recording service, since a value could be loaded and
    // yet not be passed on to the output.
    EXPECT_FLOAT_EQ(service_->SoundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(service_->MusicVolume(), 0.6f);
    EXPECT_EQ(Lumo::VibroController::IsEnabled(), !bVibro);
    EXPECT_TRUE(Lumo::FPSDisplay::IsOn());
    ASSERT_NE(FPSLabel(), nullptr);
    EXPECT_TRUE(FPSLabel()->enabled());
    EXPECT_EQ(Lumo::Locale::I()->CurrentLanguage, Lumo::Lang::ru);
    EXPECT_EQ(eng().input().keyMap.Keys(InputAction::Fire), (std::vector<std::string>{"F"}));
    EXPECT_EQ(eng().input().padMap.Keys(InputAction::Skill1), (std::vector<std::string>{"Y"}));
    SettingsPanel& Again = OpenSettings();
    // The slider runs in percent, so a volume of 0.3 stands at about 30.
    EXPECT_NEAR(Again.SFXSlider->value(), 30.f, 0.5f);
    EXPECT_EQ(Again.MusicValue->text, "60%");
    EXPECT_TRUE(Again.bFPSOn);
}

TEST_F(SettingsTest, ALanguageSwitchRelocalizesTheOpenScreens) {
    StartInLobby();
    SettingsPanel& Settings = OpenSettings();
    const std::string PlayEnglish = Lobby().PlayLabel->text;
    const std::string TitleEnglish = Lumo::Locale::GetText("SID_SETTINGS");
    // This object is checked again after the dialog is closed and reopened, so the test relies on
    // closing to hide the window and not destroy it.
    engine::GameObject* Title = Settings.gameObject().transform().Find("Window/TitleBar/Title");
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->GetComponent<engine::Text>()->text, TitleEnglish);

    // Switched while the dialog is still popping in and a banner slides: nothing waits for them.
    Settings.Close();
    world().StepSeconds(0.8);
    OpenSettings();
    Lobby().ShowInfoPanel(Lumo::InfoPanelType::NO_RES);
    Settings.OnLanguageClick(Lumo::Lang::ru);
    ASSERT_TRUE(world().StepUntil([] { return Lumo::Locale::I()->CurrentLanguage == Lumo::Lang::ru; }, 2));
    const std::string TitleRussian = Lumo::Locale::GetText("SID_SETTINGS");
    EXPECT_NE(TitleRussian, TitleEnglish);
    EXPECT_EQ(Title->GetComponent<engine::Text>()->text, TitleRussian);
    EXPECT_NE(Lobby().PlayLabel->text, PlayEnglish) << "the lobby behind the dialog follows too";
    // rfind from position 0 tests for a prefix: the label must begin with the translated word, and
    // more text may follow it.
    EXPECT_EQ(Lobby().PlayLabel->text.rfind(Lumo::Locale::GetText("SID_PLAY"), 0), 0u);
    // The language is stored as the number of its enum value.
    EXPECT_EQ(eng().prefs().GetInt("Lang"), static_cast<int>(Lumo::Lang::ru));
}

TEST_F(SettingsTest, AControllerUnpluggedWhileRebindingChangesNothing) {
    StartInLobby();
    KeyBindingsPanel& Controls = *OpenSettings().Bindings;
    Controls.Open();
    world().StepSeconds(0.8);
    // A copy, so it keeps the bindings as they were while the live map is put at risk below.
    const engine::KeyMap Before = eng().input().padMap;

    eng().input().gamepadsConnected = 0;
    Controls.BeginRebind(InputAction::Fire, KeyBindingsPanel::Device::Controller);
    EXPECT_FALSE(Controls.IsWaiting()) << "no controller: nothing to wait for";
    EXPECT_EQ(Controls.Status->text, Lumo::Locale::GetText("SID_NO_CONTROLLER"));

    eng().input().gamepadsConnected = 1;
    Controls.BeginRebind(InputAction::Fire, KeyBindingsPanel::Device::Controller);
    // Shows that the wait has really begun, so its end further down can be put down to the
    // unplugging.
    Press({});
    EXPECT_TRUE(Controls.IsWaiting());
    engine::LogCapture Log;
    // Unplugged in the middle of the wait, before the frame with the button is submitted.
    eng().input().gamepadsConnected = 0;
    engine::InputFrame Late;
    Late.padDown = {"B"}; // a press in the same frame as the unplug does not count
    Press(Late);
    EXPECT_FALSE(Controls.IsWaiting());
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Warning, "The game controller went away"));
    EXPECT_EQ(Controls.Status->text, Lumo::Locale::GetText("SID_CONTROLLER_LOST"));
    EXPECT_EQ(eng().input().padMap, Before);
    // Nothing was bound, so nothing may have been saved either: the key is still absent from the
    // stored values.
    EXPECT_FALSE(eng().prefs().HasKey(engine::KeyMap::kPadPrefsKey));

    // Reset brings every default back and saves it.
    eng().input().keyMap.Bind(InputAction::Fire, {"F"});
    ASSERT_TRUE(world().ClickButton(&Controls.ResetButton->gameObject()));
    // A newly made KeyMap holds the keyboard defaults; the controller's come from
    // ControllerDefaults.
    EXPECT_EQ(eng().input().keyMap, engine::KeyMap());
    EXPECT_TRUE(eng().prefs().HasKey(engine::KeyMap::kPrefsKey));
}

TEST_F(SettingsTest, StoredValuesOutOfRangeFallBackAndAreNamedInTheLog) {
    struct Case {
        float Sound;
        float Music;
        int Lang;
        float WantSound;
        float WantMusic;
        Lumo::Lang WantLang;
    };
    // Volumes are clamped to the nearest end and an unknown language becomes English. In the first
    // case 7.5 gives 1, -1 gives 0 and 9 gives en; in the second only the language is bad; in the
    // third only the volumes are, and language 1 stays ru.
    for (const Case& C :
         {Case{7.5f, -1.f, 9, 1.f, 0.f, Lumo::Lang::en}, Case{0.4f, 0.2f, -3, 0.4f, 0.2f, Lumo::Lang::en},
          Case{-0.5f, 2.f, 1, 0.f, 1.f, Lumo::Lang::ru}}) {
        SCOPED_TRACE(std::to_string(C.Sound) + " " + std::to_string(C.Music) + " " + std::to_string(C.Lang));
        // Stored before the restart, so the next start is the one that reads them.
        eng().prefs().SetFloat(Lumo::Audio::SoundVolumeKey, C.Sound);
        eng().prefs().SetFloat(Lumo::Audio::MusicVolumeKey, C.Music);
        eng().prefs().SetInt("Lang", C.Lang);
        // Fire holds a number here, and the controller map is expected to come out as its
        // defaults.
        eng().prefs().SetString(engine::KeyMap::kPadPrefsKey, "{\"version\":1,\"Fire\":7}");
        world().Restart();
        // Opened before the start because the warnings are logged while the stored values are
        // loaded.
        engine::LogCapture Log;
        StartInLobby();
        EXPECT_FLOAT_EQ(Lumo::Audio::I()->SFXVolume(), C.WantSound);
        EXPECT_FLOAT_EQ(Lumo::Audio::I()->BGMusicVolume(), C.WantMusic);
        EXPECT_FLOAT_EQ(service_->SoundVolume(), C.WantSound);
        EXPECT_EQ(Lumo::Locale::I()->CurrentLanguage, C.WantLang);
        // Compares both ways: the warning must appear for 9 and -3 and must be absent for 1.
        EXPECT_EQ(Log.Contains(engine::LogLevel::Warning, "Saved language unknown"),
                  C.Lang != 1 && C.Lang != 0);
        // A stored value that differs from the wanted one was clamped. For 0.4 and 0.2 they are
        // equal, so no volume warning may appear.
        const bool bClamped = C.Sound != C.WantSound || C.Music != C.WantMusic;
        EXPECT_EQ(Log.Contains(engine::LogLevel::Warning, "A stored volume is outside 0 to 1"), bClamped);
        EXPECT_EQ(eng().input().padMap, engine::KeyMap::ControllerDefaults());
        SettingsPanel& Settings = OpenSettings();
        EXPECT_NEAR(Settings.SFXSlider->value(), C.WantSound * 100, 0.5f);
        // Closes the dialog and lets it finish before the next case restarts the game.
        Settings.Close();
        world().StepSeconds(0.8);
    }
}

} // namespace
} // namespace Orb
