#include "combat/actors/UIAutoFireToggle.h"

#include "engine/ui/Image.h"

namespace Orb {

void UIAutoFireToggle::Toggle() {
    bEnable = !bEnable;
    EventAutoFireToggle.Invoke(bEnable);
}
void UIAutoFireToggle::OnPointerClick(const engine::PointerEventData& /*e*/) {
    Toggle();
}
void UIAutoFireToggle::Start() {}
void UIAutoFireToggle::ApplyColor() {}

} // namespace Orb
