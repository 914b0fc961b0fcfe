/*
 * Looks up the layout box on every call instead of caching the pointer.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

} // namespace engine
