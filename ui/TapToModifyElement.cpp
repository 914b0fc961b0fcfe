/*
 * Shows a hand that moves up and down above a localized label. Build creates both and records the
 * hand's resting height, from which Update lifts it along a sine wave. Show and Hide only switch
 * the object's active state, so the clock is not reset between showings.
 */
#include "ui/TapToModifyElement.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/LocaleText.h"
#include "ui/WidgetParts.h"

#include <cmath>

namespace Orb {

namespace {
constexpr struct {
    WidgetBox Hand{{0.5f, 1}, {84, 84}, {0, -4}};
    WidgetBox Label{{0.5f, 0}, {340, 80}, {0, 0}};
    float LabelFont = 28;
    engine::Color LabelColor{1, 1, 1, 0.9f};
} kHint;
constexpr float kTau = 6.2831853f;
} // namespace

void TapToModifyElement::Show() {
    gameObject().SetActive(true);
}

void TapToModifyElement::Hide() {
    gameObject().SetActive(false);
}

bool TapToModifyElement::IsShown() const {
    return gameObject().ActiveSelf();
}

void TapToModifyElement::Update() {
    if (!Hand) {
        return;
    }
    clock_ += engine().time().deltaTime;
    // The bracket runs from 0 to 2, so the lift stays between 0 and BobHeight. With the defaults
    // it starts at 6, peaks at 12 and repeats about every 0.83 seconds.
    const float Lift = BobHeight * 0.5f * (1 + std::sin(kTau * BobsPerSecond * clock_));
    Hand->anchoredPosition = {Hand->anchoredPosition.x, handRestY_ + Lift};
}

TapToModifyElement* TapToModifyElement::Build(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::CreateUiObject("TapToModifyElement", Parent);
    auto* Hint = Root->AddComponent<TapToModifyElement>();
    engine::Image* Hand =
        PlaceImage(Root, "Hand", "art/lobby/TapHand.svg", engine::Color::White(), kHint.Hand);
    Hint->Hand = engine::MakeRef(Hand->gameObject().GetComponent<engine::RectTransform>());
    // Must equal the offset the hand was placed with, or it jumps on the first Update.
    Hint->handRestY_ = kHint.Hand.offset.y;
    engine::Text* Label = PlaceText(Root, "Label", "SID_TAP_TO_MODIFY", kHint.LabelFont, kHint.Label, true);
    Label->color = kHint.LabelColor;
    Label->raycastTarget = false;
    Lumo::LocaleText::Attach(Label);
    Hint->Label = engine::MakeRef(Label);
    return Hint;
}

} // namespace Orb
