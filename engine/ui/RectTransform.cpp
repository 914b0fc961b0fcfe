/*
 * Computes a widget's size from its anchors and parent, and converts between corner offsets and
 * the stored anchoredPosition and sizeDelta. RectSize and ParentSize call each other up the
 * hierarchy until a root canvas supplies its reference size. Screen rectangles come from UiNodeOf
 * instead, which also applies scale and visibility.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
// Ancestors without a RectTransform are skipped. When neither a box nor a root canvas is found the
// size is zero, so only sizeDelta counts.
Vec2 ParentSize(const RectTransform& rt) {
    const GameObject* parent = rt.gameObject().transform().Parent();
    for (; parent; parent = parent->transform().Parent()) {
        if (const RectTransform* p = parent->GetComponent<RectTransform>()) {
            if (const Canvas* c = parent->GetComponent<Canvas>(); c && c->IsRoot()) {
                return c->SizeInReferencePixels();
            }
            return p->RectSize();
        }
        if (const Canvas* c = parent->GetComponent<Canvas>(); c && c->IsRoot()) {
            return c->SizeInReferencePixels();
        }
    }
    return {};
}
} // namespace

Vec2 RectTransform::OffsetMin() const {
    // offsetMin = anchoredPosition - sizeDelta * pivot
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // Read before sizeDelta changes, because OffsetMax depends on it. With size 100, pivot 0.5 and
    // position 0 the max is 50; a new min of -20 gives size 70 and position 15, and the max is
    // still 50.
    Vec2 max = OffsetMax();
    sizeDelta = max - value;
    anchoredPosition = {value.x + sizeDelta.x * pivot.x, value.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 min = OffsetMin();
    sizeDelta = value - min;
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    // Margins point inwards while offsets point right and up, hence the signs: left 10 and right
    // 20 end as sizeDelta.x = -30.
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 offset) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = offset;
}

Vec2 RectTransform::RectSize() const {
    if (const Canvas* c = gameObject().GetComponent<Canvas>(); c && c->IsRoot()) {
        return c->SizeInReferencePixels();
    }
    Vec2 p = ParentSize(*this);
    // Anchors 0 to 1 in a parent 400 wide with sizeDelta.x -30 give 370; equal anchors leave
    // sizeDelta alone.
    return {(anchorMax.x - anchorMin.x) * p.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * p.y + sizeDelta.y};
}

std::optional<Rect> RectTransform::ScreenRect() const {
    std::optional<UiNode> node = UiNodeOf(gameObject());
    if (!node) {
        return std::nullopt;
    }
    return node->rect;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (GameObject* g = &gameObject(); g; g = g->transform().Parent()) {
        if (Canvas* c = g->GetComponent<Canvas>()) {
            // The climb goes on after a match, so the top-most Canvas wins, enabled or not.
            found = c;
        }
    }
    return found;
}

std::optional<Rect> ScreenRectOf(const GameObject* object) {
    if (!object || object->IsDestroyPending() || !object->GetComponent<RectTransform>()) {
        return std::nullopt;
    }
    std::optional<UiNode> node = UiNodeOf(*object);
    if (!node) {
        return std::nullopt;
    }
    return node->rect;
}

} // namespace engine
