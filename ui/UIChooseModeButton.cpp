/*
 * Builds the mode button and decides when it should call for attention. Whether a mode is new is
 * worked out afresh from its battle requirement, the TotalBattles stat and a saved key, so
 * MarkNewModes has to be called again after one of these changes. UpdateImage is independent of
 * that and changes only the look. Both work through the Refs that Build fills and skip those that
 * are empty.
 */
#include "ui/UIChooseModeButton.h"

#include "core/Configs.h"
#include "core/SavedKeys.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/FUser.h"
#include "ui/AttentionAnimator.h"
#include "ui/ButtonAnimation.h"
#include "ui/NeedClickButton.h"
#include "ui/UILobby.h"

namespace Orb {

namespace {
struct ModeButtonLayout {
    float IconSize;
    float Font;
    float LabelHeight;
    float MarkerSize;
};
constexpr ModeButtonLayout kModeButton{92, 30, 56, 52};
} // namespace

bool UIChooseModeButton::HasNewModeReward(int Mode) {
    const int Req = Configs::GetGameModeBattlesReq(Mode);
    // A requirement of 0 or less means the mode has no reward to announce. With 10 required, 9
    // battles give false and 10 go on to the key.
    if (Req <= 0 || OrbGameInstance::GetStat(StatUID::TotalBattles) < static_cast<float>(Req)) {
        return false;
    }
    const std::string Key = Lumo::SavedKeys::ModeRewardPrefix + std::to_string(Mode);
    // A key that was never saved reads as 0, which counts as not taken yet.
    return engine::Engine::Current().prefs().GetInt(Key, 0) == 0;
}

void UIChooseModeButton::MarkNewModes(int Except) {
    for (int Mode = 0; Mode < ModeCount; ++Mode) {
        // One new mode is enough, so the first match ends the search. Except = -1 equals no index
        // and so leaves out no mode.
        if (Mode != Except && HasNewModeReward(Mode)) {
            if (NewGMOpened) {
                NewGMOpened->SetActive(true);
            }
            if (NeedClickButton) {
                NeedClickButton->TurnOn();
            }
            return;
        }
    }
    if (NewGMOpened) {
        NewGMOpened->SetActive(false);
    }
    if (NeedClickButton) {
        NeedClickButton->TurnOffForever();
    }
}

void UIChooseModeButton::UpdateImage(ECombatMode Mode, engine::Color Color) {
    if (Text) {
        Text->text = UILobby::ModeLabel(Mode);
    }
    if (ButtonImage) {
        ButtonImage->color = Color;
    }
    const auto I = static_cast<size_t>(Mode);
    // A mode past the end of Sprites keeps the icon shown before; a negative value turns into a
    // huge index and is refused the same way.
    if (ButtonIcon && I < Sprites.size()) {
        ButtonIcon->sprite = Sprites[I];
    }
}

UIChooseModeButton* UIChooseModeButton::Build(engine::GameObject* Parent, engine::Vec2 Size) {
    using namespace engine;
    engine::Button* B = CreateButton("ChooseModeButton", Parent, "", {0.5f, 0.5f}, Size);
    GameObject& G = B->gameObject();
    auto* Mode = G.AddComponent<UIChooseModeButton>();
    Image* Back = G.GetComponent<Image>();
    Back->sprite = "art/lobby/ModeButton.svg";
    G.AddComponent<Lumo::ButtonAnimation>();
    // The animator starts disabled and the marker below starts hidden, so a fresh button stays
    // quiet until MarkNewModes.
    G.AddComponent<Lumo::AttentionAnimator>()->SetEnabled(false);
    auto* Need = G.AddComponent<Lumo::NeedClickButton>();
    engine::Text* Label = G.transform().Find("Label")->GetComponent<engine::Text>();
    Label->fontSize = kModeButton.Font;
    Label->bold = true;
    Label->wrap = false;
    Label->color = Color{0.12f, 0.08f, 0.02f, 1};
    auto* LR = Label->gameObject().GetComponent<RectTransform>();
    LR->anchorMin = {0, 0};
    LR->anchorMax = {1, 0};
    LR->pivot = {0.5f, 0};
    // The anchors span the button's width, so -20 is a difference, not a size: a button 300 wide
    // gets a label 280 wide.
    LR->sizeDelta = {-20, kModeButton.LabelHeight};
    LR->anchoredPosition = {0, 14};
    Image* Icon = CreateImage("Icon", &G);
    Icon->preserveAspect = true;
    Icon->raycastTarget = false;
    Icon->gameObject().GetComponent<RectTransform>()->Place(
        {0.5f, 1}, {kModeButton.IconSize, kModeButton.IconSize}, {0, -10});
    Image* Marker = CreateImage("NewMode", &G);
    Marker->sprite = "art/lobby/Badge.svg";
    Marker->raycastTarget = false;
    Marker->gameObject().GetComponent<RectTransform>()->Place(
        {1, 1}, {kModeButton.MarkerSize, kModeButton.MarkerSize},
        {-kModeButton.MarkerSize * 0.5f, -kModeButton.MarkerSize * 0.5f});
    engine::Text* Bang = CreateText("Mark", &Marker->gameObject(), "!", 34);
    Bang->bold = true;
    Marker->gameObject().SetActive(false);

    Mode->Text = MakeRef(Label);
    Mode->ButtonImage = MakeRef(Back);
    Mode->ButtonIcon = MakeRef(Icon);
    Mode->Button = MakeRef(B);
    Mode->NewGMOpened = MakeRef(&Marker->gameObject());
    Mode->NeedClickButton = MakeRef(Need);
    return Mode;
}

} // namespace Orb
