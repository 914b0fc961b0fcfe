#pragma once
// The combat screen's automatic-fire switch.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
}

namespace Orb {

class UIAutoFireToggle : public engine::PointerHandler {
public:
    engine::Event<bool> EventAutoFireToggle;
    bool bEnable = true;
    engine::Ref<engine::Image> ButtonImage;
    engine::Color EnableColor{0.3f, 0.9f, 0.4f, 1};
    engine::Color DisableColor{0.6f, 0.6f, 0.6f, 1};

    // Flips the switch, as a click does.
    void Toggle();

    void OnPointerClick(const engine::PointerEventData& e) override;

protected:
    void Start() override;

private:
    void ApplyColor();
};

} // namespace Orb
