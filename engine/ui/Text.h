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
    // A single line still too wide at the front end's least scale is cut and ends in "…" (names, which
    // come from players and may be of any length); other labels must fit.
    bool ellipsize = false;
};

} // namespace engine
