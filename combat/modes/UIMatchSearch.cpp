/*
 * Shows matchmaking progress on a panel built once and then switched on and off. Create makes the
 * widgets, hands their references to the component and leaves the panel inactive. Show pops the
 * direct children in, UpdateBattlersCount refreshes the labels and the bar as the count changes,
 * and Hide ends the children's tweens before switching the panel off. Animation is optional:
 * without a TweenRunner in the engine the same calls go straight to the resting look.
 */
#include "combat/modes/UIMatchSearch.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/Locale.h"

#include <string>

namespace Orb {

namespace {
constexpr engine::Color Added{0, 1, 0, 1};
constexpr engine::Color Removed{1, 0, 0, 1};
constexpr float PunchSeconds = 0.25f;
} // namespace

void UIMatchSearch::Awake() {
    CollectElems();
}

// Takes direct children only. In the panel built by Create that is just the card, so it scales as
// one piece with its contents. Clearing first keeps a repeated call from listing a child twice.
void UIMatchSearch::CollectElems() {
    ShowHideElems.clear();
    for (engine::GameObject* Child : transform().Children()) {
        ShowHideElems.push_back(engine::MakeRef(Child));
    }
}

void UIMatchSearch::Show() {
    gameObject().SetActive(true);
    const bool bTween = engine().GetSystem<engine::TweenRunner>() != nullptr;
    for (auto& Elem : ShowHideElems) {
        if (!Elem) {
            continue;
        }
        Elem->SetActive(true);
        // The shrink to 0.6 depends on a tween to undo it within 0.2 s; without a runner the
        // children would stay small, so their scale is left alone.
        if (bTween) {
            Elem->transform().SetLocalScale({0.6f, 0.6f, 1});
            engine::tween::Scale(Elem->transform(), {1, 1, 1}, 0.2f);
        }
    }
}

void UIMatchSearch::Hide() {
    const bool bTween = engine().GetSystem<engine::TweenRunner>() != nullptr;
    for (auto& Elem : ShowHideElems) {
        if (Elem && bTween) {
            // Tweens are ended while the panel is still active, so that none is left over to act
            // on a child when the panel is next shown.
            engine::tween::Kill(Elem->transform(), true);
        }
    }
    gameObject().SetActive(false);
}

void UIMatchSearch::UpdateBattlersCount(int Current, int Max, int Delta) {
    if (BattlersMaxLabel) {
        BattlersMaxLabel->text = "/ " + std::to_string(Max);
    }
    engine::Text* Label = BattlersCurrentLabel.Get();
    if (Label != nullptr) {
        Label->text = std::to_string(Current);
        Label->color = Delta > 0 ? Added : Removed;
        if (engine().GetSystem<engine::TweenRunner>() != nullptr) {
            // Counts can change faster than the 0.25 s punch lasts. Ending the old tween and
            // resetting the scale makes each punch start from 1 instead of from a half-finished
            // one.
            engine::tween::Kill(Label->transform(), true);
            Label->transform().SetLocalScale({1, 1, 1});
            // AddScale and RemoveScale are written as target scales, while the punch takes an
            // offset from rest: 1.1 becomes +0.1, a swell, and 0.75 becomes -0.25, a dip.
            const engine::Vec3 Punch = (Delta > 0 ? AddScale : RemoveScale) - engine::Vec3{1, 1, 1};
            // The callback holds a Ref rather than the raw pointer, because the label may be
            // destroyed before the punch ends.
            engine::Ref<engine::Text> Ref = BattlersCurrentLabel;
            engine::tween::PunchScale(Label->transform(), Punch, PunchSeconds, 1, 1).OnComplete([Ref] {
                if (Ref) {
                    Ref->color = engine::Color::White();
                }
            });
        } else {
            // With no tween there is no completion to restore the colour, so the label goes back
            // to white at once.
            Label->color = engine::Color::White();
        }
    }
    if (ProgressSlider) {
        // Three of ten gives 0.3, and a maximum of zero gives an empty bar instead of a division
        // by zero. The value is set without notifying, as it reports progress and is not the
        // player's input.
        ProgressSlider->SetValueWithoutNotify(Max > 0 ? static_cast<float>(Current) / static_cast<float>(Max)
                                                      : 0.f);
    }
}

UIMatchSearch* UIMatchSearch::Create(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::CreateUiObject("UIMatchSearch", Parent);
    auto* RootRect = Root->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the root over the whole parent, so
    // the card's place is relative to that area.
    RootRect->anchorMin = {0, 0};
    RootRect->anchorMax = {1, 1};
    RootRect->sizeDelta = {0, 0};

    engine::GameObject* Card = engine::CreateUiObject("Card", Root);
    Card->GetComponent<engine::RectTransform>()->Place({0.5f, 0.2f}, {900, 420});
    Card->AddComponent<engine::Image>()->color = engine::Color{0.08f, 0.09f, 0.18f, 0.92f};

    engine::Text* Title =
        engine::CreateText("Title", Card, Lumo::Locale::GetText("SID_SEARCHING_PLAYERS"), 52);
    Title->bold = true;
    Title->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.86f}, {860, 70});

    engine::GameObject* Icon = engine::CreateUiObject("Icon", Card);
    Icon->GetComponent<engine::RectTransform>()->Place({0.3f, 0.6f}, {120, 120});
    auto* IconImage = Icon->AddComponent<engine::Image>();
    IconImage->sprite = "art/hud/fighters_left.svg";
    IconImage->preserveAspect = true;

    engine::Text* CurrentLabel = engine::CreateText("BattlersCurrent", Card, "0", 96);
    CurrentLabel->bold = true;
    CurrentLabel->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.6f}, {180, 120});
    engine::Text* MaxLabel = engine::CreateText("BattlersMax", Card, "/ 0", 64);
    MaxLabel->gameObject().GetComponent<engine::RectTransform>()->Place({0.68f, 0.6f}, {200, 120});

    engine::GameObject* Bar = engine::CreateUiObject("Progress", Card);
    Bar->GetComponent<engine::RectTransform>()->Place({0.5f, 0.36f}, {760, 36});
    Bar->AddComponent<engine::Image>()->color = engine::Color{0.15f, 0.17f, 0.25f, 1};
    engine::Image* Fill = engine::CreateImage("Fill", Bar, engine::Color{0.35f, 0.9f, 0.45f, 1});
    auto* FillRect = Fill->gameObject().GetComponent<engine::RectTransform>();
    FillRect->anchorMin = {0, 0};
    // Both anchors start at x = 0, so the fill has no width until the slider, which is given this
    // rect, stretches it.
    FillRect->anchorMax = {0, 1};
    FillRect->sizeDelta = {0, 0};
    auto* Slider = Bar->AddComponent<engine::Slider>();
    Slider->interactable = false; // progress, not a control
    Slider->fillRect = engine::MakeRef(FillRect);
    Slider->SetValueWithoutNotify(0);

    engine::Button* Cancel = engine::CreateButton("CancelButton", Card, Lumo::Locale::GetText("SID_CANCEL"),
                                                  {0.5f, 0.13f}, {360, 80});
    // Relies on the created button carrying an Image on its own object; the result is used without
    // a null check.
    Cancel->gameObject().GetComponent<engine::Image>()->color = engine::Color{0.85f, 0.3f, 0.3f, 1};

    auto* Panel = Root->AddComponent<UIMatchSearch>();
    Panel->BattlersCurrentLabel = engine::MakeRef(CurrentLabel);
    Panel->BattlersMaxLabel = engine::MakeRef(MaxLabel);
    Panel->ProgressSlider = engine::MakeRef(Slider);
    // No click handler is bound here; the button is reachable through CancelButton for whoever
    // owns the panel.
    Panel->CancelButton = engine::MakeRef(Cancel);
    Root->SetActive(false);
    return Panel;
}

} // namespace Orb
