#pragma once
// What the front end draws for the UI: every visible widget of every active Canvas, in draw order
// (canvas layers by sortingOrder, then depth-first, parents before children, siblings in order).
// All geometry is in screen pixels with the origin at the top left; colours carry the combined
// CanvasGroup alpha and the Selectable tint. The null back end ignores it; tests read it.

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct DrawCommand {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect rect;
    Color color;
    std::optional<Rect> clip; // draw only inside this rect
    float rotation = 0;       // degrees, counter-clockwise about the rect centre
    std::string object;       // the widget's object name (for tests and debugging)

    // Image
    std::string sprite; // empty: a filled rect
    float fillAmount = 1;
    bool fillFromRight = false;
    bool preserveAspect = false;

    // Text
    std::string text;
    float fontSize = 0; // screen pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool ellipsize = false;
};

using DrawList = std::vector<DrawCommand>;

DrawList CollectUiDrawList(Engine& engine);

} // namespace engine
