#pragma once
// A pointer handler with an interactable switch and a colour tint on its target graphic (the Graphic on
// its own object unless set): normal, pressed while held, disabled when not interactable.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Raised for press animations and sounds on the same object: down, up, and the first move of a
    // held pointer off the widget (onPointerExit; the press stays with the widget).
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerExit;

    // Own switch and every CanvasGroup above agree.
    bool IsInteractable() const;
    bool AcceptsPointer() const override;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerMove(const PointerEventData&) override;

protected:
    void LateUpdate() override; // keeps the tint in step with the state
    void OnDisable() override;
    Graphic* TargetGraphic() const;

private:
    bool pressed_ = false;
    bool outside_ = false;
};

} // namespace engine
