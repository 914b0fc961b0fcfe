#pragma once
// A label. fontSize is in reference pixels and scales with the Canvas.

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; } // labels do not catch the pointer unless asked to

    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true; // break lines at the rect's width
};

} // namespace engine
