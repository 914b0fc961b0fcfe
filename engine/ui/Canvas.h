#pragma once
// The root of a widget tree, drawn as a screen overlay. Layouts are authored for a 1080x1920 portrait
// reference and scaled to "expand": the smaller of the width and height ratios, so the whole reference
// rectangle is always on screen and a wider or taller window only adds room around it (a layout
// authored inside 1080x1920 never leaves the screen). With expand off, "match": the ratios blended in
// log space by matchWidthOrHeight (0.5 is their geometric mean). Canvases draw in ascending sortingOrder
// (ties: creation order). A Canvas below another Canvas is laid out by its parent; with overrideSorting it
// draws and receives the pointer as its own layer at its sortingOrder.

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false; // nested canvases only
    Vec2 referenceResolution{1080, 1920};
    bool expand = true;
    float matchWidthOrHeight = 0.5f; // without expand: 0 width decides, 1 height decides

    // Screen pixels per reference pixel for the engine's current screen size.
    float ScaleFactor() const;
    // The canvas's own size in reference pixels (the screen divided by the scale factor).
    Vec2 SizeInReferencePixels() const;
    // True when no ancestor carries a Canvas.
    bool IsRoot() const;
    // The canvas a root or an overriding nested canvas draws into its own layer.
    bool IsLayer() const { return IsRoot() || overrideSorting; }

    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
    static float ExpandScaleFor(Vec2 screen, Vec2 reference);
};

} // namespace engine
