#pragma once
// A sprite (by asset address) or, without one, a flat rectangle in color. fillAmount cuts the image
// horizontally: only the part from the left (or from the right with fillOrigin Right) is drawn.

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
public:
    enum class FillOrigin { Left, Right };

    std::string sprite;   // asset address, empty: a plain coloured rect
    float fillAmount = 1; // clamped to 0..1 when drawn
    FillOrigin fillOrigin = FillOrigin::Left;
    bool preserveAspect = false; // fit the sprite inside the rect keeping its aspect ratio

    void SetFillAmount(float value);
};

} // namespace engine
