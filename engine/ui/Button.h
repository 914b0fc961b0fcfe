#pragma once
// Clicks when the pointer goes down and up over it.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;
    // The back key (Escape, the phone's back, a controller's Start) presses the top-most reachable
    // button that answers it: a panel's close, so back closes what is on top and nothing under it.
    bool answersBack = false;

    void OnPointerClick(const PointerEventData&) override;
    // Clicks as if pressed, when interactable (keyboard shortcuts, the back key).
    void Press();

    // Raised after every button's own click listeners, with the button: one place for what every
    // click does (its sound), so each new screen gets it without wiring it itself.
    static Event<Button&>& AnyClicked();
};

} // namespace engine
