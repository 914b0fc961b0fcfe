/*
 * Builds the widget tree of a dialog and hooks it up to a panel. BuildPopupFrame creates a
 * full-screen root with a background and a window, and returns pointers to the parts; the caller
 * adds its panel to the root and passes both to WirePopup. Do that before the panel is first
 * shown, because its animations and close button work through these references.
 */
#include "ui/PopupFrame.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/ButtonAnimation.h"
#include "ui/PopupPanel.h"

namespace Lumo {

namespace {
const engine::Color kWindow{0.16f, 0.19f, 0.3f, 1};
const engine::Color kTitleBar{0.28f, 0.36f, 0.62f, 1};
const engine::Color kClose{0.75f, 0.22f, 0.22f, 1}; // white "X" readable at small sizes
} // namespace

PopupFrame BuildPopupFrame(engine::GameObject* parent, const std::string& name, engine::Vec2 windowSize,
                           const std::string& title, bool withCloseButton) {
    using namespace engine;
    PopupFrame f;
    f.Root = CreateUiObject(name, parent);
    f.Root->GetComponent<RectTransform>()->Stretch();
    // Fully transparent at first; the panel fades in the alpha when it shows.
    CreateImage("Background", f.Root, Color{0, 0, 0, 0});

    Image* window = CreateImage("Window", f.Root, kWindow);
    window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, windowSize);
    f.Window = &window->gameObject();
    // WirePopup looks this group up on the window, and the panel uses it to switch touches on the
    // content off and on.
    f.Window->AddComponent<CanvasGroup>();

    Image* bar = CreateImage("TitleBar", f.Window, kTitleBar);
    RectTransform* barRect = bar->gameObject().GetComponent<RectTransform>();
    // Anchored along the window's top edge: a width delta of 0 keeps the bar as wide as the
    // window, and it hangs 150 down from its top pivot.
    barRect->anchorMin = {0, 1};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {0.5f, 1};
    barRect->sizeDelta = {0, 150};
    barRect->anchoredPosition = {0, 0};
    f.Title = CreateText("Title", &bar->gameObject(), title, 58);
    f.Title->bold = true;
    // Clear of the close button in the corner.
    f.Title->gameObject().GetComponent<RectTransform>()->Stretch(140, 0, 140, 0);

    if (withCloseButton) {
        f.CloseButton = CreateButton("CloseButton", f.Window, "X", {0.5f, 0.5f}, {110, 110});
        RectTransform* closeRect = f.CloseButton->gameObject().GetComponent<RectTransform>();
        // Moves the button from the centre to the top right corner. Its 110 width plus the 20
        // shift makes 130, inside the 140 margin left beside the title.
        closeRect->Place({1, 1}, {110, 110}, {-20, -20});
        f.CloseButton->gameObject().GetComponent<Image>()->color = kClose;
        f.CloseButton->gameObject().AddComponent<ButtonAnimation>();
        if (GameObject* label = f.CloseButton->gameObject().transform().Find("Label")) {
            label->GetComponent<Text>()->fontSize = 60;
            label->GetComponent<Text>()->bold = true;
            label->GetComponent<Text>()->color = Color::White();
        }
    }
    f.Root->SetActive(false);
    return f;
}

void WirePopup(PopupPanel& panel, const PopupFrame& frame) {
    // Found by name, so this string must match the one used in BuildPopupFrame.
    engine::GameObject* background = frame.Root->transform().Find("Background");
    panel.Background = engine::MakeRef(background ? background->GetComponent<engine::Image>() : nullptr);
    panel.InnerCGroup = engine::MakeRef(frame.Window->GetComponent<engine::CanvasGroup>());
    panel.ScalableRect = engine::MakeRef(frame.Window->GetComponent<engine::RectTransform>());
    panel.CloseButton = engine::MakeRef(frame.CloseButton);
}

} // namespace Lumo
