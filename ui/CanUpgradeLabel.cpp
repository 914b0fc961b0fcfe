/*
 * Builds a small tag with an arrow and a number on an entry, and lets the number decide whether
 * the tag is seen. Build creates the parts and SetAmount then drives both the text and the
 * visibility.
 */
#include "ui/CanUpgradeLabel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/WidgetParts.h"

#include <algorithm>
#include <string>

namespace Orb {

namespace {
constexpr struct {
    WidgetBox Tag{{1, 1}, {104, 52}, {-2, 20}};
    WidgetBox Arrow{{0, 0.5f}, {38, 38}, {8, 0}};
    WidgetBox Amount{{1, 0.5f}, {54, 48}, {-6, 0}};
    float AmountFont = 32;
    engine::Color TagColor{0.13f, 0.55f, 0.2f, 1};
} kLabel;
} // namespace

void CanUpgradeLabel::SetAmount(int Count) {
    // Negative counts are stored as 0, so they hide the tag too.
    amount_ = std::max(0, Count);
    if (AmountText) {
        AmountText->text = std::to_string(amount_);
    }
    // This switches the component's own object; a later call with a count above 0 brings it back.
    gameObject().SetActive(amount_ > 0);
}

CanUpgradeLabel* CanUpgradeLabel::Build(engine::GameObject* Entry) {
    engine::Image* Tag =
        PlaceImage(Entry, "CanUpgradeLabel", "art/lobby/Pill.svg", kLabel.TagColor, kLabel.Tag, false);
    auto* Label = Tag->gameObject().AddComponent<CanUpgradeLabel>();
    PlaceImage(&Tag->gameObject(), "Arrow", "art/lobby/UpArrow.svg", engine::Color::White(), kLabel.Arrow);
    engine::Text* Amount =
        PlaceText(&Tag->gameObject(), "Amount", "0", kLabel.AmountFont, kLabel.Amount, true);
    Amount->raycastTarget = false;
    Label->AmountText = engine::MakeRef(Amount);
    // Called after AmountText is set, so the tag starts hidden with its text and count in step.
    Label->SetAmount(0);
    return Label;
}

} // namespace Orb
