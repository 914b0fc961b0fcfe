#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"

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

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    LateUpdate();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    LateUpdate();
}

void Selectable::LateUpdate() {
    if (Graphic* g = TargetGraphic()) {
        g->tint = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
    }
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = TargetGraphic()) {
        g->tint = normalColor;
    }
}

} // namespace engine
