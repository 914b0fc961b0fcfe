/*
 * Scrolls by moving the content's anchoredPosition. The offset is read back from that position,
 * and changes pass through SetOffset, which clamps them to the amount by which the content
 * overflows the view. Drags are converted from screen to reference pixels first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

Vec2 ScrollRect::ScrollRange() const {
    const RectTransform* view = rectTransform();
    if (!view || !content) {
        return {};
    }
    const Vec2 viewSize = view->RectSize();
    const Vec2 contentSize = content->RectSize();
    // Content 1000 high in a 400 view can scroll 600; content that fits gives 0, which pins that
    // axis.
    return {std::max(0.f, contentSize.x - viewSize.x), std::max(0.f, contentSize.y - viewSize.y)};
}

Vec2 ScrollRect::Offset() const {
    // Offsets grow rightwards and downwards while the content moves left and up, hence only x is
    // negated.
    return content ? Vec2{-content->anchoredPosition.x, content->anchoredPosition.y} : Vec2{};
}

void ScrollRect::SetOffset(Vec2 offset) {
    if (!content) {
        return;
    }
    const Vec2 range = ScrollRange();
    content->anchoredPosition = {-std::clamp(offset.x, 0.f, range.x), std::clamp(offset.y, 0.f, range.y)};
}

Vec2 ScrollRect::NormalizedPosition() const {
    const Vec2 range = ScrollRange();
    const Vec2 offset = Offset();
    // Vertical 1 is the top: offset 150 of 600 reads 0.75. The range checks avoid dividing by
    // zero.
    return {range.x > 0 ? offset.x / range.x : 0.f, range.y > 0 ? 1.f - offset.y / range.y : 1.f};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const Vec2 range = ScrollRange();
    SetOffset(
        {std::clamp(position.x, 0.f, 1.f) * range.x, (1.f - std::clamp(position.y, 0.f, 1.f)) * range.y});
}

void ScrollRect::ScrollBy(Vec2 delta) {
    const Vec2 offset = Offset();
    // Dragging right shows what is on the left; dragging up shows what is below.
    SetOffset({horizontal ? offset.x - delta.x : offset.x, vertical ? offset.y + delta.y : offset.y});
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    const RectTransform* view = rectTransform();
    const Canvas* canvas = view ? view->RootCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    if (scale <= 0) {
        return;
    }
    // Screen y points down, layout y up.
    ScrollBy({data.delta.x / scale, -data.delta.y / scale});
}

} // namespace engine
