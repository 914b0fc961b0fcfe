/*
 * Limits fill amounts passed through the setter to 0..1.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::SetFillAmount(float value) {
    fillAmount = math::Clamp01(value);
}

} // namespace engine
