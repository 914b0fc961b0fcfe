/*
 * Turns a pointer click or a direct Press into onClick followed by the engine-wide AnyClicked
 * event, provided the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
        AnyClicked().Invoke(*this);
    }
}

Event<Button&>& Button::AnyClicked() {
    struct Hub {
        Event<Button&> clicked;
    };
    return PerEngine<Hub>().clicked;
}

} // namespace engine
