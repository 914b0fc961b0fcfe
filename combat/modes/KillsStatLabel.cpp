/*
 * Builds one corner counter and keeps its number current. Create assembles the backdrop, icon and
 * text under a new root, then hands the text and icon to the component. SetValue writes the number
 * into that text and gives it a short punch when the value changes.
 */
#include "combat/modes/KillsStatLabel.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <string>

namespace Orb {

void KillsStatLabel::SetValue(int Value) {
    // Compared before Shown is overwritten. Shown starts at 0, the same as the text Create puts
    // in, so a first SetValue(0) gives no punch, while going from 0 to 1 does.
    const bool bChanged = Value != Shown;
    Shown = Value;
    if (!Label) {
        return;
    }
    Label->text = std::to_string(Value);
    if (bChanged && engine().GetSystem<engine::TweenRunner>() != nullptr) {
        engine::Transform& T = Label->transform();
        // Two kills in quick succession can start a second punch while the first still runs.
        // Ending the old tween and putting the scale back to 1 keeps the text from growing or
        // staying deformed.
        engine::tween::Kill(T, true);
        T.SetLocalScale({1, 1, 1});
        engine::tween::PunchScale(T, {0.3f, 0.3f, 0}, 0.25f, 1, 1);
    }
}

KillsStatLabel* KillsStatLabel::Create(engine::GameObject* Parent, EKind Kind) {
    const bool bKills = Kind == EKind::Kills;
    engine::GameObject* Root = engine::CreateUiObject(bKills ? "KillsStatLabel" : "LeftStatLabel", Parent);
    auto* Rect = Root->GetComponent<engine::RectTransform>();
    // Left edge inside the 40 px margin; rows at 0.955 and 0.905 of the screen.
    Rect->anchorMin = Rect->anchorMax = {0, bKills ? 0.955f : 0.905f};
    Rect->pivot = {0, 0.5f};
    Rect->anchoredPosition = {40, 0};
    Rect->sizeDelta = {240, 80};
    engine::Image* Back = engine::CreateImage("Back", Root, engine::Color{0.04f, 0.05f, 0.12f, 0.6f});
    Back->raycastTarget = false;

    engine::GameObject* IconObject = engine::CreateUiObject("Icon", Root);
    IconObject->GetComponent<engine::RectTransform>()->Place({0, 0.5f}, {64, 64}, {16, 0});
    auto* Icon = IconObject->AddComponent<engine::Image>();
    Icon->sprite = bKills ? "art/hud/kills.svg" : "art/hud/fighters_left.svg";
    Icon->preserveAspect = true;
    Icon->raycastTarget = false;

    engine::Text* Label = engine::CreateText("Value", Root, "0", 56);
    Label->bold = true;
    Label->wrap = false;
    Label->alignment = engine::TextAnchor::MiddleLeft;
    Label->gameObject().GetComponent<engine::RectTransform>()->Place({0, 0.5f}, {140, 80}, {96, 0});

    auto* Stat = Root->AddComponent<KillsStatLabel>();
    Stat->Kind = Kind;
    Stat->Label = engine::MakeRef(Label);
    Stat->Icon = engine::MakeRef(Icon);
    return Stat;
}

} // namespace Orb
