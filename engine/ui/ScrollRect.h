#pragma once
// A scroll view: dragging inside the viewport moves its content, clamped to the content's size.
// The content is a child RectTransform laid out from the viewport's top-left corner (anchor and pivot
// at (0, 1)); its sizeDelta is its full size. Normalized positions follow the common toolkits:
// x 0 shows the left edge, 1 the right; y 1 shows the top, 0 the bottom. Add a RectMask2D on the same
// object so what scrolled away is clipped. Buttons inside keep their taps: only a drag scrolls.

#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class ScrollRect : public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;

    bool WantsDrag() const override { return horizontal || vertical; }
    void OnDrag(const PointerEventData& data) override;

    // The distance the content can move on each axis, in reference pixels (0 when it fits).
    Vec2 ScrollRange() const;
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    // Moves the content by a delta in reference pixels (x right, y up), clamped.
    void ScrollBy(Vec2 delta);

private:
    // Content offset in reference pixels: x >= 0 scrolled right, y >= 0 scrolled down.
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
};

} // namespace engine
