#pragma once
// Base of everything that draws in a Canvas and can catch the pointer.

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    // The layout box on the same object (null when it has none).
    RectTransform* rectTransform() const;

    Color color = Color::White();
    // Catches the pointer: the top-most catching graphic under the pointer takes the event, and
    // nothing below it does, even when it has no handler of its own.
    bool raycastTarget = true;

    // Multiplied into color when drawing; a Selectable sets it for its pressed and disabled looks.
    Color tint = Color::White();
};

} // namespace engine
