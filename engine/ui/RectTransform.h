#pragma once
// The layout box of a widget, in reference pixels of its Canvas. Conventions follow the common UI
// toolkits: anchors and pivot run from (0,0) at the bottom left to (1,1) at the top right of the
// parent, and anchoredPosition's y points up. The parent rect is the parent's RectTransform (an
// ancestor without one passes its parent's rect through; the Canvas is the whole screen).
//   size     = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot at = lerp(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition
// The GameObject's transform().LocalScale() (x, y) scales the box and its children about the pivot
// (for punches and pops) and LocalEulerAngles().z is passed to the draw list as rotation; LocalPosition()
// is not used by layout. ScreenRect() converts to screen pixels with the origin at the top left.

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/object/Component.h"

#include <optional>

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Offsets of the lower-left and upper-right corners from their anchors (reference pixels).
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // Layout shorthands.
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A fixed-size box whose pivot sits at anchor (anchorMin = anchorMax = pivot = anchor) plus offset.
    void Place(Vec2 anchor, Vec2 size, Vec2 offset = {});

    // The box's size in reference pixels, from the current parent (not scaled).
    Vec2 RectSize() const;
    // The box on screen, in pixels with the origin at the top left. Empty when not under a Canvas.
    std::optional<Rect> ScreenRect() const;
    Canvas* RootCanvas() const;
};

// Where a widget is on screen (for the autopilot and tests): empty when the object is missing, has no
// RectTransform, is inactive, or is not under an active Canvas.
std::optional<Rect> ScreenRectOf(const GameObject* object);

} // namespace engine
