#pragma once
// Clicks when the pointer goes down and up over it.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData&) override;
    // Clicks as if pressed, when interactable (keyboard shortcuts, the back key).
    void Press();
};

} // namespace engine
