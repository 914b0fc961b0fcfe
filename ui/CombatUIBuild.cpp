#include "ui/CombatUIBuild.h"

#include "combat/actors/UIAutoFireToggle.h"
#include "combat/actors/UIFireButton.h"
#include "combat/modes/EmojiCloud.h"
#include "combat/modes/KillStreak.h"
#include "combat/modes/KillsStatLabel.h"
#include "combat/modes/UICombatEvents.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/LocaleText.h"
#include "ui/CombatUI.h"
#include "ui/FPSDisplay.h"
#include "ui/SettingsPanel.h"
#include "ui/UIActiveSkills.h"
#include "ui/UILoaderBetween.h"
#include "ui/UILvlProgress.h"
#include "ui/UISkillSelect.h"

namespace Orb {

namespace {

constexpr const char* kHudArt = "art/hud/";

using engine::Color;
using engine::Vec2;
using ScreenLayout::FPlace;

struct Layout {
    float SafeMargin = 40;
    Color LabelColour{1, 1, 1, 1};
    Color PanelColour{0.05f, 0.04f, 0.08f, 0.55f};
    // Top row: the elapsed time in the centre, the menu button at the right margin. The rows' widgets
    // are centred on their row's height, as the counters and the emoji button beside them are.
    FPlace Timer{{0.5f, 0.955f}, {290, 84}};
    FPlace TimerIcon{{0.14f, 0.5f}, {64, 64}};
    float TimerFont = 52;
    FPlace MenuButton{{1.f, 0.955f}, {84, 84}};
    // Second row: the danger-zone warning in the centre.
    FPlace DangerZone{{0.5f, 0.905f}, {620, 76}};
    FPlace DangerIcon{{0.07f, 0.5f}, {68, 68}};
    float DangerFont = 40;
    Color DangerColour{1, 0.35f, 0.3f, 1};
    FPlace Joystick{{0.22f, 0.14f}, {360, 360}};
    FPlace FireButton{{0.82f, 0.12f}, {240, 240}};
    // Unlit part of the fire button while its gun reloads.
    Color FireReloadColour{0.32f, 0.3f, 0.36f, 1};
    FPlace AutoFire{{0.86f, 0.25f}, {132, 132}};
    Color AutoFireOnColour = Color::White();
    Color AutoFireOffColour{0.5f, 0.5f, 0.55f, 1};
};
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record(
        "Hud", Size("SafeMargin", &L::SafeMargin), Colour("LabelColour", &L::LabelColour),
        Colour("PanelColour", &L::PanelColour), Field("Timer", &L::Timer), Field("TimerIcon", &L::TimerIcon),
        Font("TimerFont", &L::TimerFont), Field("MenuButton", &L::MenuButton),
        Field("DangerZone", &L::DangerZone), Field("DangerIcon", &L::DangerIcon),
        Font("DangerFont", &L::DangerFont), Colour("DangerColour", &L::DangerColour),
        Field("Joystick", &L::Joystick), Field("FireButton", &L::FireButton),
        Colour("FireReloadColour", &L::FireReloadColour), Field("AutoFire", &L::AutoFire),
        Colour("AutoFireOnColour", &L::AutoFireOnColour), Colour("AutoFireOffColour", &L::AutoFireOffColour));
}
constexpr const char* kScreen = "Hud";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

std::string HudSprite(const char* Name) {
    return std::string(kHudArt) + Name + ".svg";
}

engine::RectTransform& RectOf(engine::GameObject* Object) {
    return *Object->GetComponent<engine::RectTransform>();
}

// On its row: centred on the row's height; a widget at a side edge sits inside the safe margin.
void PlaceOnRow(engine::GameObject* Object, const FPlace& P) {
    engine::RectTransform& Rect = RectOf(Object);
    Rect.anchorMin = Rect.anchorMax = P.At;
    Rect.pivot = {P.At.x, 0.5f};
    Rect.sizeDelta = P.Size;
    const float Margin = Lay().SafeMargin;
    const float Inset = P.At.x >= 1.f ? -Margin : P.At.x <= 0.f ? Margin : 0.f;
    Rect.anchoredPosition = {Inset, 0};
}

engine::Image* Picture(const char* Name, engine::GameObject* Parent, const char* Art, const FPlace& P) {
    engine::Image* Image = engine::CreateImage(Name, Parent);
    Image->sprite = HudSprite(Art);
    Image->preserveAspect = true;
    Image->raycastTarget = false;
    ScreenLayout::Place(Image->gameObject(), P);
    return Image;
}

engine::Text* Label(const char* Name, engine::GameObject* Parent, std::string Text, float FontSize,
                    engine::Color Color) {
    engine::Text* Label = engine::CreateText(Name, Parent, std::move(Text), FontSize);
    Label->color = Color;
    Label->bold = true;
    Label->wrap = false;
    return Label;
}

// The elapsed time: a clock icon and the time beside it.
engine::Text* BuildTimer(engine::GameObject* Overlay) {
    engine::GameObject* Root = engine::CreateUiObject("Timer", Overlay);
    const Layout& L = Lay();
    PlaceOnRow(Root, L.Timer);
    engine::Image* Back = engine::CreateImage("Back", Root, L.PanelColour);
    Back->raycastTarget = false;
    Picture("Icon", Root, "timer", L.TimerIcon);
    engine::Text* Time = Label("TimerText", Root, "00:00", L.TimerFont, L.LabelColour);
    RectOf(&Time->gameObject()).Stretch(96, 0, 8, 0);
    Time->alignment = engine::TextAnchor::MiddleLeft;
    return Time;
}

engine::Button* BuildMenuButton(engine::GameObject* Overlay) {
    const FPlace& P = Lay().MenuButton;
    engine::Button* Menu = engine::CreateButton("MenuButton", Overlay, "", P.At, P.Size);
    PlaceOnRow(&Menu->gameObject(), P);
    if (auto* Face = Menu->gameObject().GetComponent<engine::Image>()) {
        Face->sprite = HudSprite("menu_button");
        Face->preserveAspect = true;
    }
    return Menu;
}

// Shown by the safe area while the user's fighter is outside it; hidden until then.
engine::GameObject* BuildDangerZoneAlert(engine::GameObject* Overlay) {
    engine::GameObject* Root = engine::CreateUiObject("DangerZoneAlert", Overlay);
    const Layout& L = Lay();
    PlaceOnRow(Root, L.DangerZone);
    engine::Image* Back = engine::CreateImage("Back", Root, L.PanelColour);
    Back->raycastTarget = false;
    Picture("Icon", Root, "safe_area", L.DangerIcon);
    engine::Text* Warning = Label("Text", Root, "SID_DANGER_ZONE", L.DangerFont, L.DangerColour);
    RectOf(&Warning->gameObject()).Stretch(88, 0, 12, 0);
    Lumo::LocaleText::Attach(Warning);
    Root->SetActive(false);
    return Root;
}

void BuildJoystick(engine::GameObject* Overlay) {
    engine::CreateJoystick("Joystick", Overlay, Lay().Joystick.At, Lay().Joystick.Size,
                           HudSprite("joystick_base"), HudSprite("joystick_handle"));
}

// The first gun's button: a dim face under a bright one that fills up as the gun reloads.
void BuildFireButton(engine::GameObject* Overlay) {
    engine::GameObject* Root = engine::CreateUiObject("FireButton", Overlay);
    ScreenLayout::Place(*Root, Lay().FireButton);
    engine::Image* Base = Root->AddComponent<engine::Image>();
    Base->sprite = HudSprite("fire_button");
    Base->preserveAspect = true;
    Base->color = Lay().FireReloadColour;
    engine::Image* Fill = engine::CreateImage("Fill", Root);
    Fill->sprite = HudSprite("fire_button");
    Fill->preserveAspect = true;
    Fill->raycastTarget = false;
    auto* Button = Root->AddComponent<UIFireButton>();
    Button->ButtonIndex = 0;
    Button->BGImage = engine::MakeRef(Fill);
}

void BuildAutoFireToggle(engine::GameObject* Overlay) {
    engine::GameObject* Root = engine::CreateUiObject("AutoFireToggle", Overlay);
    ScreenLayout::Place(*Root, Lay().AutoFire);
    engine::Image* Face = Root->AddComponent<engine::Image>();
    Face->sprite = HudSprite("autofire_on");
    Face->preserveAspect = true;
    auto* Toggle = Root->AddComponent<UIAutoFireToggle>();
    Toggle->ButtonImage = engine::MakeRef(Face);
    Toggle->EnableColor = Lay().AutoFireOnColour;
    Toggle->DisableColor = Lay().AutoFireOffColour;
    // The user's fighter starts on the fire button; the switch shows that.
    Toggle->bEnable = false;
}

} // namespace

CombatUI* BuildCombatUI(engine::Engine& /*Engine*/) {
    engine::Canvas* Canvas = engine::CreateCanvas("CombatCanvas", CombatHud::CanvasSortingOrder);
    engine::GameObject* CanvasRoot = &Canvas->gameObject();
    auto* UI = CanvasRoot->AddComponent<CombatUI>();
    UI->SSCanvas = engine::MakeRef(Canvas);

    // Everything the revive panel and the end screen fade out together.
    engine::GameObject* Overlay = engine::CreateUiObject("InCombatUI", CanvasRoot);
    RectOf(Overlay).Stretch();
    UI->InCombatUI = engine::MakeRef(Overlay);
    UI->OverlayGroup = engine::MakeRef(Overlay->AddComponent<engine::CanvasGroup>());

    BuildJoystick(Overlay);
    BuildFireButton(Overlay);
    BuildAutoFireToggle(Overlay);
    UI->TimerText = engine::MakeRef(BuildTimer(Overlay));
    engine::Button* Menu = BuildMenuButton(Overlay);
    UI->MenuButton = engine::MakeRef(Menu);
    const engine::Ref<CombatUI> Self = engine::MakeRef(UI);
    UI->MenuClick = Menu->onClick.Add([Self] {
        if (Self) {
            Self->OnMenuClick();
        }
    });
    UI->DangerZoneAlert = engine::MakeRef(BuildDangerZoneAlert(Overlay));

    // ---- Widgets of the other battle features: each places itself with its Create(Overlay) ----
    // One line per widget; keep its reference on UI. They exist before the user's controller is made:
    // it finds the skill widgets when it wakes.
    UI->KillsStatLabelRef = engine::MakeRef(KillsStatLabel::Create(Overlay, KillsStatLabel::EKind::Kills));
    UI->LeftStatLabel = engine::MakeRef(KillsStatLabel::Create(Overlay, KillsStatLabel::EKind::Left));
    UI->UICombatEventsRef = engine::MakeRef(UICombatEvents::Create(Overlay));
    UI->KillStreakRef = engine::MakeRef(KillStreak::Create(Overlay));
    EmojiCloud::Create(Overlay);
    UILvlProgress::Create(Overlay);
    UIActiveSkills::Create(Overlay);
    // Last of the overlay: the open choice covers the rest of the HUD.
    UISkillSelect::Create(Overlay);

    // ---- Full-screen panels over the HUD (revive offer, end screen) go here, above the overlay ----

    Lumo::FPSDisplay::Create(CanvasRoot);
    UI->SettingsPanelRef = engine::MakeRef(SettingsPanel::Create(CanvasRoot));
    // Last, so it covers everything; the battle starts covered (the lobby faded out into it).
    Lumo::UILoaderBetween::Create(CanvasRoot, true);
    return UI;
}

ScreenLayout::Entry CombatHud::LayoutFile() {
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
