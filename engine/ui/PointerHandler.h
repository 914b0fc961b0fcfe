#pragma once
// A widget that takes pointer events. The UISystem finds the top-most catching object under the
// pointer and hands the press to the nearest enabled handler on it or above it; drags go to the
// nearest handler that WantsDrag (so a button inside a scroll view still lets the view scroll).

#include "engine/core/Math.h"
#include "engine/object/Component.h"

#include <cstdint>

namespace engine {

struct PointerEventData {
    Vec2 position;         // screen pixels, top-left origin
    Vec2 pressPosition;    // where the pointer went down
    Vec2 delta;            // movement since the last event
    int32_t pointerId = 0; // the mouse is 0; touches carry their finger's id
};

class RectTransform;

class PointerHandler : public Component {
public:
    // The layout box on the same object (null when it has none).
    RectTransform* rectTransform() const;

    // A handler that does not accept events still swallows them (nothing below reacts).
    virtual bool AcceptsPointer() const;
    virtual bool WantsDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Every move of a pointer that went down on this handler, until it goes up (wherever it is).
    virtual void OnPointerMove(const PointerEventData&) {}
    // Pointer went up over the same handler it went down on, without a drag taken by another handler.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace engine
