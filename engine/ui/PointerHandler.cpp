/*
 * By default the layout box is looked up on the same object, and an active, enabled handler
 * accepts events.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* PointerHandler::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

bool PointerHandler::AcceptsPointer() const {
    return IsActiveAndEnabled();
}

} // namespace engine
