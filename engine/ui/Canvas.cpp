/*
 * Derives the canvas scale from the engine's current screen size and the reference resolution.
 * Nothing is cached, so a resized screen shows up in the next call, and the layout size follows by
 * dividing the screen by that scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1;
    }
    // Blend in log space so that doubling one axis and halving the other cancel out.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // With match 0.5, a 2160x1920 screen over 1080x1920 has logs 1 and 0, giving 2^0.5, about
    // 1.41.
    return std::exp2(math::LerpUnclamped(logW, logH, math::Clamp01(match)));
}

float Canvas::ExpandScaleFor(Vec2 screen, Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1;
    }
    // The same 2160x1920 screen gives min(2, 1) = 1 here.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactor() const {
    const Vec2 screen = engine().input().screenSize;
    return expand ? ExpandScaleFor(screen, referenceResolution)
                  : ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::SizeInReferencePixels() const {
    return engine().input().screenSize / ScaleFactor();
}

bool Canvas::IsRoot() const {
    // Starts at the parent, so the canvas does not find itself.
    for (GameObject* g = gameObject().transform().Parent(); g; g = g->transform().Parent()) {
        if (g->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

} // namespace engine
