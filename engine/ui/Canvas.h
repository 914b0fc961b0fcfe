#pragma once
// The root of a widget tree, drawn as a screen overlay. Layouts are authored for a 1080x1920 portrait
// reference and scaled by "scale with screen size, match 0.5": the scale factor is the geometric mean
// of the width and height ratios, sqrt((w / 1080) * (h / 1920)), so a wider or taller window neither
// crops one axis nor wastes the other. Canvases draw in ascending sortingOrder (ties: creation order).
// A Canvas below another Canvas is laid out by its parent; with overrideSorting it draws and receives
// the pointer as its own layer at its sortingOrder.

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false; // nested canvases only
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f; // 0: width decides, 1: height decides

    // Screen pixels per reference pixel for the engine's current screen size.
    float ScaleFactor() const;
    // The canvas's own size in reference pixels (the screen divided by the scale factor).
    Vec2 SizeInReferencePixels() const;
    // True when no ancestor carries a Canvas.
    bool IsRoot() const;
    // The canvas a root or an overriding nested canvas draws into its own layer.
    bool IsLayer() const { return IsRoot() || overrideSorting; }

    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
};

} // namespace engine
