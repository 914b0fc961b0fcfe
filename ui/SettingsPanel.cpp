/*
 * Shows the vibration, sound and music switches and the buttons that suit the current scene.
 * Create builds the widgets once and keeps the panel for reuse; OnEnable then reloads the switch
 * states every time the panel becomes active. A click flips the local flag, redraws its knob and
 * passes the new state to the vibration controller or the audio service.
 */
#include "ui/SettingsPanel.h"

#include "combat/modes/CombatGameMode.h"
#include "core/GameScenes.h"
#include "core/OrbGameInstance.h"
#include "core/OrbUtils.h"
#include "core/VibroController.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "services/Audio.h"
#include "ui/ButtonAnimation.h"
#include "ui/PopupFrame.h"

namespace Orb {

void SettingsPanel::OnEnable() {
    bVibroOn = Lumo::VibroController::IsEnabled();
    // Terms and privacy are offered in the lobby only, leaving the battle everywhere else. The two
    // sets share one row of the window, so they must not be visible together.
    const bool inLobby = engine().scenes().ActiveSceneName() == LobbySceneName;
    if (PrivacyButton) {
        PrivacyButton->SetActive(inLobby);
    }
    if (TermsButton) {
        TermsButton->SetActive(inLobby);
    }
    if (ExitButton) {
        ExitButton->SetActive(!inLobby);
    }
    // Any volume above 0 counts as on. Without an audio service the flags keep their last values.
    if (Lumo::Audio* audio = Lumo::Audio::I()) {
        bSFXOn = audio->SFXVolume() > 0;
        bMusicOn = audio->BGMusicVolume() > 0;
    }
    DrawAll();
    if (Version) {
        Version->text = "v." + OrbUtils::AppVersion;
    }
}

void SettingsPanel::DrawAll() {
    Draw(VibroImage.Get(), bVibroOn);
    Draw(SFXImage.Get(), bSFXOn);
    Draw(MusicImage.Get(), bMusicOn);
}

// Places the knob at once, without animation. Tweens on it are killed first, so that none can go
// on changing it after the new state is drawn.
void SettingsPanel::Draw(engine::Image* knob, bool bOn) {
    if (!knob) {
        return;
    }
    if (engine().GetSystem<engine::TweenRunner>()) {
        engine::tween::Kill(knob);
    }
    if (auto* rect = knob->gameObject().GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition.x = bOn ? kKnobOnX : kKnobOffX;
    }
    knob->color = Colors[bOn ? 1 : 0];
}

void SettingsPanel::OnVibroClick() {
    bVibroOn = !bVibroOn;
    // Enabled before the sample buzz below, which lets the player feel the new setting; switching
    // off gives no buzz.
    Lumo::VibroController::SetEnabled(bVibroOn);
    Draw(VibroImage.Get(), bVibroOn);
    if (bVibroOn) {
        Lumo::VibroController::Vibrate(Lumo::VibroController::EVibroPower::LIGHT);
    }
    engine().prefs().SetInt(OrbGameInstance::VibrOnOffKey, bVibroOn ? 1 : 0);
}

void SettingsPanel::OnSoundsClick() {
    bSFXOn = !bSFXOn;
    Draw(SFXImage.Get(), bSFXOn);
    if (Lumo::Audio* audio = Lumo::Audio::I()) {
        // The switch knows only full and silent: a volume of 0.4 shows as on, the first click sets
        // 0 and the next sets 1.
        audio->SetSFXVolume(bSFXOn ? 1.f : 0.f);
    }
}

void SettingsPanel::OnMusicClick() {
    bMusicOn = !bMusicOn;
    Draw(MusicImage.Get(), bMusicOn);
    if (Lumo::Audio* audio = Lumo::Audio::I()) {
        audio->SetMusicVolume(bMusicOn ? 1.f : 0.f);
    }
}

void SettingsPanel::OnTermsClick() {
    Close();
    OrbUtils::OnTermsLinkClick();
}

void SettingsPanel::OnPrivacyClick() {
    Close();
    OrbUtils::OnPrivacyLinkClick();
}

void SettingsPanel::OnExitClick() {
    // The battle's mode ends it as a loss in last place and takes the user home.
    if (CombatGameMode::Exist() && CombatGameMode::I()->CState.bRunning) {
        CombatGameMode::I()->Settings_Exit();
    }
    Close();
}

// Builds the panel on the shared popup frame, whose root stays inactive until the panel shows, so
// the references are filled in before OnEnable needs them.
SettingsPanel* SettingsPanel::Create(engine::GameObject* parent) {
    using namespace engine;
    Lumo::PopupFrame frame = Lumo::BuildPopupFrame(parent, "SettingsPanel", {860, 1100}, "SETTINGS");
    auto* panel = frame.Root->AddComponent<SettingsPanel>();
    Lumo::WirePopup(*panel, frame);
    // Closing hides the panel instead of deleting it, so the widgets and click bindings made here
    // are reused.
    panel->DeleteOnClose = false;

    auto self = panel->SelfRef<SettingsPanel>();
    // Handlers go through a self reference, so a click after the panel is gone does nothing;
    // clicks_ holds the connections.
    auto bind = [&self, panel](Button* button, void (SettingsPanel::*handler)()) {
        panel->clicks_.push_back(button->onClick.Add([self, handler] {
            if (SettingsPanel* p = self.Get()) {
                (p->*handler)();
            }
        }));
    };
    // Each row names its knob field and click handler through member pointers, so one loop can
    // build all three switches. A new switch needs a row here, a line in DrawAll and its state
    // read in OnEnable.
    struct Row {
        const char* label;
        float y;
        Ref<Image> SettingsPanel::*knob;
        void (SettingsPanel::*click)();
    };
    for (const Row& row : {Row{"VIBRATION", 0.78f, &SettingsPanel::VibroImage, &SettingsPanel::OnVibroClick},
                           Row{"SOUND", 0.64f, &SettingsPanel::SFXImage, &SettingsPanel::OnSoundsClick},
                           Row{"MUSIC", 0.5f, &SettingsPanel::MusicImage, &SettingsPanel::OnMusicClick}}) {
        Text* label = CreateText(std::string(row.label) + "Label", frame.Window, row.label, 52);
        label->alignment = TextAnchor::MiddleLeft;
        label->gameObject().GetComponent<RectTransform>()->Place({0.35f, row.y}, {420, 110});
        Button* toggle =
            CreateButton(std::string(row.label) + "Switch", frame.Window, "", {0.75f, row.y}, {132, 72});
        toggle->gameObject().GetComponent<Image>()->color = Color{0.1f, 0.11f, 0.16f, 1};
        Image* knob = CreateImage("Knob", &toggle->gameObject(), panel->Colors[1]);
        knob->raycastTarget = false;
        RectTransform* knobRect = knob->gameObject().GetComponent<RectTransform>();
        // Anchored to the middle of the switch's left edge, so the x that Draw sets is measured
        // from that edge.
        knobRect->anchorMin = knobRect->anchorMax = {0, 0.5f};
        knobRect->pivot = {0.5f, 0.5f};
        knobRect->sizeDelta = {60, 60};
        panel->*row.knob = MakeRef(knob);
        bind(toggle, row.click);
    }
    // These two sit on the same height as the exit button below; OnEnable decides which of them
    // are shown.
    Button* terms = CreateButton("TermsButton", frame.Window, "TERMS", {0.28f, 0.3f}, {330, 110});
    Button* privacy = CreateButton("PrivacyButton", frame.Window, "PRIVACY", {0.72f, 0.3f}, {330, 110});
    Button* exit = CreateButton("ExitButton", frame.Window, "LEAVE BATTLE", {0.5f, 0.3f}, {500, 120});
    exit->gameObject().GetComponent<Image>()->color = Color{0.85f, 0.3f, 0.3f, 1};
    bind(terms, &SettingsPanel::OnTermsClick);
    bind(privacy, &SettingsPanel::OnPrivacyClick);
    bind(exit, &SettingsPanel::OnExitClick);
    for (Button* b : {terms, privacy, exit}) {
        b->gameObject().AddComponent<Lumo::ButtonAnimation>();
    }
    panel->TermsButton = MakeRef(&terms->gameObject());
    panel->PrivacyButton = MakeRef(&privacy->gameObject());
    panel->ExitButton = MakeRef(&exit->gameObject());
    // Left empty here, since OnEnable writes the version text.
    Text* version = CreateText("Version", frame.Window, "", 40);
    version->color = Color{0.7f, 0.72f, 0.8f, 1};
    version->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.1f}, {600, 70});
    panel->Version = MakeRef(version);
    return panel;
}

} // namespace Orb
