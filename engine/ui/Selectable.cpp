/*
 * Tracks whether a widget is held and tints its target graphic to match, raising events for press,
 * release and leaving the rect. The press handlers call LateUpdate themselves, so listeners
 * already see the new tint. The regular LateUpdate picks up changes to the interactable state made
 * elsewhere.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && EffectiveGroupState(gameObject()).interactable;
}

bool Selectable::AcceptsPointer() const {
    return IsInteractable();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) {
        return g;
    }
    return gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    pressed_ = true;
    outside_ = false;
    LateUpdate();
    onPointerDown.Invoke(e);
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    pressed_ = false;
    LateUpdate();
    onPointerUp.Invoke(e);
}

void Selectable::OnPointerMove(const PointerEventData& e) {
    const RectTransform* rect = rectTransform();
    const std::optional<Rect> box = rect ? rect->ScreenRect() : std::nullopt;
    const bool inside = box && box->Contains(e.position);
    // outside_ limits the exit event to one per departure; coming back inside rearms it. A widget
    // without a screen rect counts as left.
    if (pressed_ && !inside && !outside_) {
        outside_ = true;
        onPointerExit.Invoke(e);
    } else if (inside) {
        outside_ = false;
    }
}

void Selectable::LateUpdate() {
    if (Graphic* g = TargetGraphic()) {
        g->tint = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
    }
}

void Selectable::OnDisable() {
    // Drops the press without raising onPointerUp, and restores the normal tint.
    pressed_ = false;
    if (Graphic* g = TargetGraphic()) {
        g->tint = normalColor;
    }
}

} // namespace engine
