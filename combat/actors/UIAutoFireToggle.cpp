/*
 * A click or a direct call flips the flag, tells listeners the new value and recolours the button;
 * Start applies the colour without an event.
 */
#include "combat/actors/UIAutoFireToggle.h"

#include "engine/ui/Image.h"

namespace Orb {

void UIAutoFireToggle::Start() {
    ApplyColor();
}

void UIAutoFireToggle::Toggle() {
    bEnable = !bEnable;
    EventAutoFireToggle.Invoke(bEnable);
    ApplyColor();
}

void UIAutoFireToggle::OnPointerClick(const engine::PointerEventData& /*e*/) {
    Toggle();
}

void UIAutoFireToggle::ApplyColor() {
    if (ButtonImage) {
        ButtonImage->color = bEnable ? EnableColor : DisableColor;
    }
}

} // namespace Orb
