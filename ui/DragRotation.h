#pragma once
// The touch area over the displayed form: dragging sideways turns the form about its up axis, a tap
// (press and release without a drag) raises EventOnPointerUp.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace Orb {

class DragRotation : public engine::PointerHandler {
public:
    engine::Event<> EventOnPointerUp;
    // What turns (the form's display object).
    engine::Ref<engine::GameObject> Target;
    float DegreesPerPixel = 0.5f;

    bool WantsDrag() const override { return true; }
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;
};

} // namespace Orb
