/*
 * Builds the settings dialog and keeps its widgets in step with the services that own the
 * settings. Create builds the widgets once and ties their events to the handlers; OnEnable then
 * reads the current state and draws it each time the dialog is enabled. A handler passes the
 * change on to its service and redraws the widget, except for the language, whose highlight waits
 * for the service's change event. Volumes run from 0 to 1 in the handlers and services and from 0
 * to 100 on the sliders, so both crossing points convert.
 */
#include "ui/SettingsPanel.h"

#include "combat/modes/CombatGameMode.h"
#include "core/OrbUtils.h"
#include "core/VibroController.h"
#include "core/game/GameScenes.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "services/LocaleText.h"
#include "ui/ButtonAnimation.h"
#include "ui/FPSDisplay.h"
#include "ui/KeyBindingsPanel.h"
#include "ui/PopupFrame.h"

#include <cmath>

namespace Orb {

namespace {

using engine::Color;
using engine::Vec2;

// Anchors are fractions of the window (y up) and also the widget's pivot, so a widget at x 0.1 starts
// a tenth of the free width from the left; sizes in reference pixels.
struct Layout {
    // The initial values here are the built-in layout. Heights are not derived from one another,
    // so moving one row leaves the others where they are.
    Vec2 Window{940, 1640};
    float LabelX = 0.1f;
    Vec2 LabelSize{380, 100};
    float LabelFont = 44;
    // With the built-in sizes a volume row spans 56 to 436 for the label, 448 to 748 for the
    // slider (0.7 of the free 640 is 448) and about 805 to 915 for the percentage. The handle
    // reaches 28 past the slider's end, to 776, and still clears the number.
    float ControlX = 0.7f;
    Vec2 SliderSize{300, 40};
    float ValueX = 0.97f;
    Vec2 ValueSize{110, 80};
    float ValueFont = 36;
    Vec2 SwitchSize{132, 72};
    Vec2 KnobSize{60, 60};
    float SoundY = 0.84f;
    float MusicY = 0.77f;
    float VibroY = 0.70f;
    float FPSY = 0.63f;
    float LanguageLabelY = 0.56f;
    float LanguageY = 0.495f;
    // Indexed by language in Create, so this array needs an entry for each element of
    // LanguageButtons. At 380 wide the two buttons span 56 to 436 and 504 to 884.
    std::array<float, 2> LanguageX{0.1f, 0.9f};
    Vec2 LanguageSize{380, 110};
    float ControlsY = 0.39f;
    Vec2 ControlsSize{600, 120};
    // Shared by the two links and the exit button. Their boxes would overlap, which works because
    // OnEnable shows either the links or the exit, not both.
    float LinksY = 0.26f;
    std::array<float, 2> LinksX{0.1f, 0.9f};
    Vec2 LinkSize{380, 110};
    Vec2 ExitSize{600, 120};
    float ButtonFont = 42;
    float VersionY = 0.07f;
    Vec2 VersionSize{600, 70};
    float VersionFont = 36;
    Color SwitchBack{0.1f, 0.11f, 0.16f, 1};
    Color SliderBack{0.1f, 0.11f, 0.16f, 1};
    Color SliderFill{0.3f, 0.78f, 0.42f, 1};
    Color Handle{0.95f, 0.96f, 1.f, 1};
    Vec2 HandleSize{56, 56};
    Color Button{0.95f, 0.96f, 1.f, 1};
    Color LanguageChosen{1.f, 0.75f, 0.2f, 1};
    Color Exit{0.85f, 0.3f, 0.3f, 1};
    Color Version{0.7f, 0.72f, 0.8f, 1};
    Color Close{0.72f, 0.18f, 0.2f, 1}; // dark enough for its white cross on any screen shape
};
// Ties the fields of Layout to their names in the layout file. The pointer parameter is unnamed
// and serves only to select this overload by type. A field added to Layout needs an entry here as
// well to be known under a name.
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record(
        "Settings", Size("Window", &L::Window), Anchor("LabelX", &L::LabelX),
        Size("LabelSize", &L::LabelSize), Font("LabelFont", &L::LabelFont), Anchor("ControlX", &L::ControlX),
        Size("SliderSize", &L::SliderSize), Anchor("ValueX", &L::ValueX), Size("ValueSize", &L::ValueSize),
        Font("ValueFont", &L::ValueFont), Size("SwitchSize", &L::SwitchSize), Size("KnobSize", &L::KnobSize),
        Anchor("SoundY", &L::SoundY), Anchor("MusicY", &L::MusicY), Anchor("VibroY", &L::VibroY),
        Anchor("FPSY", &L::FPSY), Anchor("LanguageLabelY", &L::LanguageLabelY),
        Anchor("LanguageY", &L::LanguageY), Anchor("LanguageX", &L::LanguageX),
        Size("LanguageSize", &L::LanguageSize), Anchor("ControlsY", &L::ControlsY),
        Size("ControlsSize", &L::ControlsSize), Anchor("LinksY", &L::LinksY), Anchor("LinksX", &L::LinksX),
        Size("LinkSize", &L::LinkSize), Size("ExitSize", &L::ExitSize), Font("ButtonFont", &L::ButtonFont),
        Anchor("VersionY", &L::VersionY), Size("VersionSize", &L::VersionSize),
        Font("VersionFont", &L::VersionFont), Colour("SwitchBack", &L::SwitchBack),
        Colour("SliderBack", &L::SliderBack), Colour("SliderFill", &L::SliderFill),
        Colour("Handle", &L::Handle), Size("HandleSize", &L::HandleSize), Colour("Button", &L::Button),
        Colour("LanguageChosen", &L::LanguageChosen), Colour("Exit", &L::Exit),
        Colour("Version", &L::Version), Colour("Close", &L::Close));
}
// Used both to fetch the layout and to register it in LayoutFile, so the two cannot drift apart.
// The content check turns it into ui/Settings.json.
constexpr const char* kScreen = "Settings";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

// Looks the text up by the child name "Label" and returns null when there is no such child, so
// callers test the result before styling it.
engine::Text* ButtonLabel(engine::Button* Button) {
    engine::GameObject* Label = Button->gameObject().transform().Find("Label");
    return Label ? Label->GetComponent<engine::Text>() : nullptr;
}

// A button whose label is the localized text of Sid, kept up to date on a language change.
engine::Button* LocalizedButton(const std::string& Name, engine::GameObject* Parent, const std::string& Sid,
                                Vec2 Anchor, Vec2 Size) {
    // The id itself is the button's first text. Attach below is given nothing but the label, so
    // the id has to be in place before that call.
    engine::Button* Button = engine::CreateButton(Name, Parent, Sid, Anchor, Size);
    if (engine::Text* Label = ButtonLabel(Button)) {
        Label->fontSize = Lay().ButtonFont;
        Label->bold = true;
        Lumo::LocaleText::Attach(Label);
    }
    Button->gameObject().AddComponent<Lumo::ButtonAnimation>();
    return Button;
}

// Makes the left-hand caption of a row. Passing the same Y as the row's control lines the two up,
// and the returned text can still be moved, as the language heading is.
engine::Text* LocalizedLabel(const std::string& Name, engine::GameObject* Parent, const std::string& Sid,
                             float Y) {
    engine::Text* Label = engine::CreateText(Name, Parent, Sid, Lay().LabelFont);
    Label->alignment = engine::TextAnchor::MiddleLeft;
    Label->gameObject().GetComponent<engine::RectTransform>()->Place({Lay().LabelX, Y}, Lay().LabelSize);
    Lumo::LocaleText::Attach(Label);
    return Label;
}

// A volume slider (0 to 100) with its fill, a handle that follows the value and a percent label.
engine::Slider* VolumeSlider(const std::string& Name, engine::GameObject* Parent, float Y,
                             engine::Ref<engine::Text>& ValueLabel) {
    using namespace engine;
    Image* Back = CreateImage(Name, Parent, Lay().SliderBack);
    Back->gameObject().GetComponent<RectTransform>()->Place({Lay().ControlX, Y}, Lay().SliderSize);
    auto* Slider = Back->gameObject().AddComponent<engine::Slider>();
    Slider->minValue = 0;
    // Whole steps from 0 to 100 make each step one percent. The listeners in Create divide by 100
    // and DrawSlider multiplies by 100, so a change of this range has to reach both.
    Slider->maxValue = 100;
    Slider->wholeNumbers = true;
    Image* Fill = CreateImage("Fill", &Back->gameObject(), Lay().SliderFill);
    // The fill and the handle ignore the pointer, so a press on them lands on the back image,
    // whose object carries the Slider.
    Fill->raycastTarget = false;
    Slider->fillRect = MakeRef(Fill->gameObject().GetComponent<RectTransform>());
    Image* Handle = CreateImage("Handle", &Back->gameObject(), Lay().Handle);
    Handle->raycastTarget = false;
    RectTransform* HandleRect = Handle->gameObject().GetComponent<RectTransform>();
    // Both anchors share one x, so the handle keeps its own size and sits at a fraction of the
    // track. It starts at the right end, and DrawSlider moves it by changing that fraction.
    HandleRect->anchorMin = HandleRect->anchorMax = {1, 0.5f};
    HandleRect->pivot = {0.5f, 0.5f};
    HandleRect->sizeDelta = Lay().HandleSize;
    Text* Value = CreateText(Name + "Value", Parent, "", Lay().ValueFont);
    Value->gameObject().GetComponent<RectTransform>()->Place({Lay().ValueX, Y}, Lay().ValueSize);
    // Handed back through the reference, so the caller's panel field refers to the label that
    // DrawSlider will fill.
    ValueLabel = MakeRef(Value);
    return Slider;
}

// Shows a volume without raising onValueChanged. The volume handlers call this themselves, so a
// notifying setter would lead straight back into them. A volume of 0.35 sets the slider to 35, the
// handle's anchor to 0.35 and the text to "35%". Either pointer may be null, and the other part is
// still drawn.
void DrawSlider(engine::Slider* Slider, engine::Text* Value, float Volume) {
    if (Slider) {
        Slider->SetValueWithoutNotify(Volume * 100.f);
        if (engine::GameObject* Handle = Slider->gameObject().transform().Find("Handle")) {
            auto* Rect = Handle->GetComponent<engine::RectTransform>();
            // Read back from the slider, so the handle stands where the slider's own value is.
            // Both anchors move together, or the handle would stretch.
            Rect->anchorMin.x = Rect->anchorMax.x = Slider->NormalizedValue();
        }
    }
    if (Value) {
        // Rounded because the float product can fall just short of a whole number: 28.9999 shows
        // as 29%, where a bare cast would give 28%.
        Value->text = std::to_string(static_cast<int>(std::lround(Volume * 100.f))) + "%";
    }
}

} // namespace

// The panel object is reused between openings, so everything shown is read again here rather than
// trusted from the last time.
void SettingsPanel::OnEnable() {
    bVibroOn = Lumo::VibroController::IsEnabled();
    bFPSOn = Lumo::FPSDisplay::IsOn();
    // Decides which buttons share the lower row: the two links in the lobby, the exit button in
    // any other scene.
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
    // Without an audio service both sliders show 100%.
    float Sound = 1, Music = 1;
    if (Lumo::Audio* audio = Lumo::Audio::I()) {
        Sound = audio->SFXVolume();
        Music = audio->BGMusicVolume();
    }
    bSFXOn = Sound > 0;
    bMusicOn = Music > 0;
    DrawVolumes(Sound, Music);
    DrawAll();
    DrawLanguage();
    if (Version) {
        Version->text = "v." + OrbUtils::AppVersion;
    }
    if (Lumo::Locale* Loc = Lumo::Locale::I()) {
        // OnLanguageClick draws nothing itself; this subscription moves the highlight when the
        // service reports the change. The connection sits in a single member, so each opening
        // replaces the previous one instead of adding to a list.
        languageChanged_ = Loc->OnLanguageChangedEvent.Add([this] { DrawLanguage(); });
    }
}

void SettingsPanel::DrawAll() {
    Draw(VibroImage.Get(), bVibroOn);
    Draw(FPSImage.Get(), bFPSOn);
}

// Places a switch's knob and colours it at once, without animation. A null knob is skipped, so
// this may run before the widget exists.
void SettingsPanel::Draw(engine::Image* knob, bool bOn) {
    if (!knob) {
        return;
    }
    // A tween still running on the knob would overwrite the position or colour set below. With no
    // runner there is nothing to stop.
    if (engine().GetSystem<engine::TweenRunner>()) {
        engine::tween::Kill(knob);
    }
    if (auto* rect = knob->gameObject().GetComponent<engine::RectTransform>()) {
        // Measured from the switch's left edge to the knob's centre. In a 132-wide switch with a
        // 60-wide knob, 39 leaves 9 free on the left and 93 leaves 9 on the right. Both offsets
        // are constants of the class, so other sizes in the layout file do not move them.
        rect->anchoredPosition.x = bOn ? kKnobOnX : kKnobOffX;
    }
    knob->color = Colors[bOn ? 1 : 0];
}

void SettingsPanel::DrawVolumes(float Sound, float Music) {
    DrawSlider(SFXSlider.Get(), SFXValue.Get(), Sound);
    DrawSlider(MusicSlider.Get(), MusicValue.Get(), Music);
}

// A button's index is its language's numeric value. With no locale service no button is
// highlighted.
void SettingsPanel::DrawLanguage() {
    const Lumo::Locale* Loc = Lumo::Locale::I();
    for (size_t i = 0; i < LanguageButtons.size(); ++i) {
        if (engine::Button* Button = LanguageButtons[i].Get()) {
            const bool bChosen = Loc && static_cast<size_t>(Loc->CurrentLanguage) == i;
            Button->gameObject().GetComponent<engine::Image>()->color =
                bChosen ? Lay().LanguageChosen : Lay().Button;
        }
    }
}

// The controller is switched before the sample pulse, so the pulse is requested with vibration
// already on. Switching off gives no pulse. The flag is then written to prefs as 1 or 0.
void SettingsPanel::OnVibroClick() {
    bVibroOn = !bVibroOn;
    Lumo::VibroController::SetEnabled(bVibroOn);
    Draw(VibroImage.Get(), bVibroOn);
    if (bVibroOn) {
        Lumo::VibroController::Vibrate(Lumo::VibroController::EVibroPower::LIGHT);
    }
    engine().prefs().SetInt(OrbGameInstance::VibrOnOffKey, bVibroOn ? 1 : 0);
}

void SettingsPanel::OnFPSClick() {
    bFPSOn = !bFPSOn;
    Draw(FPSImage.Get(), bFPSOn);
    Lumo::FPSDisplay::SetOn(bFPSOn);
}

// Takes a volume from 0 to 1; the listener has already turned a slider value of 35 into 0.35. The
// value is read back after being set, so the slider and the label show what the service holds
// rather than what was asked for. Without a service the requested value is drawn.
void SettingsPanel::OnSoundsVolume(float Value) {
    Lumo::Audio* audio = Lumo::Audio::I();
    if (audio) {
        audio->SetSFXVolume(Value);
        Value = audio->SFXVolume();
    }
    bSFXOn = Value > 0;
    DrawSlider(SFXSlider.Get(), SFXValue.Get(), Value);
}

void SettingsPanel::OnMusicVolume(float Value) {
    Lumo::Audio* audio = Lumo::Audio::I();
    if (audio) {
        audio->SetMusicVolume(Value);
        Value = audio->BGMusicVolume();
    }
    // The flag follows the value read back, so it agrees with the percentage drawn on the next
    // line.
    bMusicOn = Value > 0;
    DrawSlider(MusicSlider.Get(), MusicValue.Get(), Value);
}

// Choosing the current language does nothing, which avoids asking for its table again.
void SettingsPanel::OnLanguageClick(Lumo::Lang Language) {
    Lumo::Locale* Loc = Lumo::Locale::I();
    if (!Loc || Loc->CurrentLanguage == Language) {
        return;
    }
    // The table arrives on a later frame; every localized label follows it then.
    Loc->ChangeLanguage(Language);
}

// Unlike the link handlers, this leaves the settings open underneath the controls.
void SettingsPanel::OnControlsClick() {
    if (KeyBindingsPanel* Controls = Bindings.Get()) {
        Controls->Open();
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

// Only a running battle is told to exit; otherwise the button just closes the dialog. Exist is
// tested first because the mode is dereferenced right after it.
void SettingsPanel::OnExitClick() {
    // The battle's mode ends it as a loss in last place and takes the user home.
    if (CombatGameMode::Exist() && CombatGameMode::I()->CState.bRunning) {
        CombatGameMode::I()->Settings_Exit();
    }
    Close();
}

// Builds the widgets under the popup's window and returns the panel. Live values such as volumes,
// switch states and the version text are not filled in here; OnEnable supplies them.
SettingsPanel* SettingsPanel::Create(engine::GameObject* parent) {
    using namespace engine;
    Lumo::PopupFrame frame = Lumo::BuildPopupFrame(parent, "SettingsPanel", Lay().Window, "SID_SETTINGS");
    Lumo::LocaleText::Attach(frame.Title);
    frame.CloseButton->gameObject().GetComponent<Image>()->color = Lay().Close;
    auto* panel = frame.Root->AddComponent<SettingsPanel>();
    Lumo::WirePopup(*panel, frame);
    // Keeps the panel after Close, so the same object, with its widgets and listeners, serves the
    // next opening.
    panel->DeleteOnClose = false;

    // Listeners hold this reference instead of a raw pointer and do nothing once it no longer
    // resolves to a panel. The bind helper takes it by reference, which is fine as it is used only
    // within Create, while each listener stores its own copy.
    auto self = panel->SelfRef<SettingsPanel>();
    auto bind = [&self, panel](Button* button, void (SettingsPanel::*handler)()) {
        panel->clicks_.push_back(button->onClick.Add([self, handler] {
            if (SettingsPanel* p = self.Get()) {
                (p->*handler)();
            }
        }));
    };

    LocalizedLabel("SoundLabel", frame.Window, "SID_SOUND", Lay().SoundY);
    LocalizedLabel("MusicLabel", frame.Window, "SID_MUSIC", Lay().MusicY);
    Slider* sound = VolumeSlider("SoundSlider", frame.Window, Lay().SoundY, panel->SFXValue);
    Slider* music = VolumeSlider("MusicSlider", frame.Window, Lay().MusicY, panel->MusicValue);
    panel->SFXSlider = MakeRef(sound);
    panel->MusicSlider = MakeRef(music);
    panel->clicks_.push_back(sound->onValueChanged.Add([self](float v) {
        if (SettingsPanel* p = self.Get()) {
            p->OnSoundsVolume(v / 100.f);
        }
    }));
    panel->clicks_.push_back(music->onValueChanged.Add([self](float v) {
        if (SettingsPanel* p = self.Get()) {
            p->OnMusicVolume(v / 100.f);
        }
    }));

    // One row per switch. The member pointers say which panel field receives the knob and which
    // handler takes the click, so another switch needs only another row.
    struct Row {
        const char* name;
        const char* sid;
        float y;
        Ref<Image> SettingsPanel::*knob;
        void (SettingsPanel::*click)();
    };
    for (const Row& row : {Row{"Vibration", "SID_VIBRATION", Lay().VibroY, &SettingsPanel::VibroImage,
                               &SettingsPanel::OnVibroClick},
                           Row{"FrameRate", "SID_SHOW_FPS", Lay().FPSY, &SettingsPanel::FPSImage,
                               &SettingsPanel::OnFPSClick}}) {
        LocalizedLabel(std::string(row.name) + "Label", frame.Window, row.sid, row.y);
        Button* toggle = CreateButton(std::string(row.name) + "Switch", frame.Window, "",
                                      {Lay().ControlX, row.y}, Lay().SwitchSize);
        toggle->gameObject().GetComponent<Image>()->color = Lay().SwitchBack;
        // The on colour is only a starting value; OnEnable draws the real state through DrawAll.
        Image* knob = CreateImage("Knob", &toggle->gameObject(), panel->Colors[1]);
        knob->raycastTarget = false;
        RectTransform* knobRect = knob->gameObject().GetComponent<RectTransform>();
        // Anchored to the left edge with a centred pivot, which is what the knob offsets used by
        // Draw assume.
        knobRect->anchorMin = knobRect->anchorMax = {0, 0.5f};
        knobRect->pivot = {0.5f, 0.5f};
        knobRect->sizeDelta = Lay().KnobSize;
        panel->*row.knob = MakeRef(knob);
        bind(toggle, row.click);
    }

    Text* language = LocalizedLabel("LanguageLabel", frame.Window, "SID_LANGUAGE", Lay().LanguageLabelY);
    // Overrides the row placement from LocalizedLabel, as this text is a centred heading. The
    // width is the window's less 80, so 940 gives 860, with 40 free on each side.
    language->gameObject().GetComponent<RectTransform>()->Place({0.5f, Lay().LanguageLabelY},
                                                                {Lay().Window.x - 80, Lay().LabelSize.y});
    language->alignment = TextAnchor::MiddleCenter;
    for (size_t i = 0; i < panel->LanguageButtons.size(); ++i) {
        // The language's name forms both the object name and the text id, so a new language also
        // needs a text under "SID_LANG_" plus its name.
        const auto lang = static_cast<Lumo::Lang>(i);
        Button* button = LocalizedButton(std::string("Language_") + Lumo::LangName(lang), frame.Window,
                                         std::string("SID_LANG_") + Lumo::LangName(lang),
                                         {Lay().LanguageX[i], Lay().LanguageY}, Lay().LanguageSize);
        panel->LanguageButtons[i] = MakeRef(button);
        // Written out rather than passed to bind, because this handler takes an argument.
        panel->clicks_.push_back(button->onClick.Add([self, lang] {
            if (SettingsPanel* p = self.Get()) {
                p->OnLanguageClick(lang);
            }
        }));
    }

    Button* controls = LocalizedButton("ControlsButton", frame.Window, "SID_CONTROLS",
                                       {0.5f, Lay().ControlsY}, Lay().ControlsSize);
    panel->ControlsButton = MakeRef(controls);
    bind(controls, &SettingsPanel::OnControlsClick);

    Button* terms = LocalizedButton("TermsButton", frame.Window, "SID_TERMS", {Lay().LinksX[0], Lay().LinksY},
                                    Lay().LinkSize);
    Button* privacy = LocalizedButton("PrivacyButton", frame.Window, "SID_PRIVACY",
                                      {Lay().LinksX[1], Lay().LinksY}, Lay().LinkSize);
    Button* exit =
        LocalizedButton("ExitButton", frame.Window, "SID_LEAVE_BATTLE", {0.5f, Lay().LinksY}, Lay().ExitSize);
    exit->gameObject().GetComponent<Image>()->color = Lay().Exit;
    if (Text* label = ButtonLabel(exit)) {
        label->color = Color::White();
    }
    bind(terms, &SettingsPanel::OnTermsClick);
    bind(privacy, &SettingsPanel::OnPrivacyClick);
    bind(exit, &SettingsPanel::OnExitClick);
    // These refer to whole objects rather than buttons, since OnEnable switches them on and off.
    panel->TermsButton = MakeRef(&terms->gameObject());
    panel->PrivacyButton = MakeRef(&privacy->gameObject());
    panel->ExitButton = MakeRef(&exit->gameObject());

    Text* version = CreateText("Version", frame.Window, "", Lay().VersionFont);
    version->color = Lay().Version;
    version->gameObject().GetComponent<RectTransform>()->Place({0.5f, Lay().VersionY}, Lay().VersionSize);
    panel->Version = MakeRef(version);

    // The controls open over the settings, on the same parent.
    panel->Bindings = MakeRef(KeyBindingsPanel::Create(parent));
    return panel;
}

ScreenLayout::Entry SettingsPanel::LayoutFile() {
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
