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
constexpr engine::Color kLabelColor{1, 1, 1, 1};
constexpr engine::Color kDangerColor{1, 0.35f, 0.3f, 1};
constexpr engine::Color kPanelColor{0.05f, 0.04f, 0.08f, 0.55f};
// Unlit part of the fire button while its gun reloads.
constexpr engine::Color kFireReloadColor{0.32f, 0.3f, 0.36f, 1};
constexpr engine::Color kAutoFireOffColor{0.5f, 0.5f, 0.55f, 1};

std::string HudSprite(const char* Name) {
    return std::string(kHudArt) + Name + ".svg";
}

engine::RectTransform& RectOf(engine::GameObject* Object) {
    return *Object->GetComponent<engine::RectTransform>();
}

// On its row: centred on the row's height; a widget at a side edge sits inside the safe margin.
void PlaceOnRow(engine::GameObject* Object, engine::Vec2 Anchor, engine::Vec2 Size) {
    engine::RectTransform& Rect = RectOf(Object);
    Rect.anchorMin = Rect.anchorMax = Anchor;
    Rect.pivot = {Anchor.x, 0.5f};
    Rect.sizeDelta = Size;
    const float Inset = Anchor.x >= 1.f   ? -CombatHud::SafeMargin
                        : Anchor.x <= 0.f ? CombatHud::SafeMargin
                                          : 0.f;
    Rect.anchoredPosition = {Inset, 0};
}

engine::Image* Picture(const char* Name, engine::GameObject* Parent, const char* Art, engine::Vec2 Anchor,
                       engine::Vec2 Size) {
    engine::Image* Image = engine::CreateImage(Name, Parent);
    Image->sprite = HudSprite(Art);
    Image->preserveAspect = true;
    Image->raycastTarget = false;
    RectOf(&Image->gameObject()).Place(Anchor, Size);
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
    PlaceOnRow(Root, CombatHud::TimerAnchor, {290, 84});
    engine::Image* Back = engine::CreateImage("Back", Root, kPanelColor);
    Back->raycastTarget = false;
    Picture("Icon", Root, "timer", {0.14f, 0.5f}, {64, 64});
    engine::Text* Time = Label("TimerText", Root, "00:00", 52, kLabelColor);
    RectOf(&Time->gameObject()).Stretch(96, 0, 8, 0);
    Time->alignment = engine::TextAnchor::MiddleLeft;
    return Time;
}

engine::Button* BuildMenuButton(engine::GameObject* Overlay) {
    engine::Button* Menu = engine::CreateButton("MenuButton", Overlay, "", CombatHud::MenuButtonAnchor,
                                                CombatHud::MenuButtonSize);
    PlaceOnRow(&Menu->gameObject(), CombatHud::MenuButtonAnchor, CombatHud::MenuButtonSize);
    if (auto* Face = Menu->gameObject().GetComponent<engine::Image>()) {
        Face->sprite = HudSprite("menu_button");
        Face->preserveAspect = true;
    }
    return Menu;
}

// Shown by the safe area while the user's fighter is outside it; hidden until then.
engine::GameObject* BuildDangerZoneAlert(engine::GameObject* Overlay) {
    engine::GameObject* Root = engine::CreateUiObject("DangerZoneAlert", Overlay);
    PlaceOnRow(Root, CombatHud::DangerZoneAnchor, CombatHud::DangerZoneSize);
    engine::Image* Back = engine::CreateImage("Back", Root, kPanelColor);
    Back->raycastTarget = false;
    Picture("Icon", Root, "safe_area", {0.07f, 0.5f}, {68, 68});
    engine::Text* Warning = Label("Text", Root, "SID_DANGER_ZONE", 40, kDangerColor);
    RectOf(&Warning->gameObject()).Stretch(88, 0, 12, 0);
    Lumo::LocaleText::Attach(Warning);
    Root->SetActive(false);
    return Root;
}

void BuildJoystick(engine::GameObject* Overlay) {
    engine::CreateJoystick("Joystick", Overlay, CombatHud::JoystickAnchor, CombatHud::JoystickSize,
                           HudSprite("joystick_base"), HudSprite("joystick_handle"));
}

// The first gun's button: a dim face under a bright one that fills up as the gun reloads.
void BuildFireButton(engine::GameObject* Overlay) {
    engine::GameObject* Root = engine::CreateUiObject("FireButton", Overlay);
    RectOf(Root).Place(CombatHud::FireButtonAnchor, CombatHud::FireButtonSize);
    engine::Image* Base = Root->AddComponent<engine::Image>();
    Base->sprite = HudSprite("fire_button");
    Base->preserveAspect = true;
    Base->color = kFireReloadColor;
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
    RectOf(Root).Place(CombatHud::AutoFireAnchor, CombatHud::AutoFireSize);
    engine::Image* Face = Root->AddComponent<engine::Image>();
    Face->sprite = HudSprite("autofire_on");
    Face->preserveAspect = true;
    auto* Toggle = Root->AddComponent<UIAutoFireToggle>();
    Toggle->ButtonImage = engine::MakeRef(Face);
    Toggle->EnableColor = engine::Color::White();
    Toggle->DisableColor = kAutoFireOffColor;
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

} // namespace Orb
