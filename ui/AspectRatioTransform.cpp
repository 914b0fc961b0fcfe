/*
 * Turns the current aspect into a blend factor from 0 to 1 and writes the object's local rotation
 * and position from it, each only if its flag is set.
 */
#include "ui/AspectRatioTransform.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Lumo {

float AspectRatioTransform::BlendFor(float Aspect) const {
    const float Span = AspectRange.y - AspectRange.x;
    if (Span == 0) {
        // An empty range would divide by zero, so it acts as a step at that aspect.
        return Aspect >= AspectRange.y ? 1.f : 0.f;
    }
    // With a range of 1 to 2, an aspect of 1.5 gives 0.5 and 2.4 is held at 1.
    return std::clamp((Aspect - AspectRange.x) / Span, 0.f, 1.f);
}

void AspectRatioTransform::Apply() {
    // The main camera's view, or the screen itself in a scene drawn without one.
    const engine::Camera* Camera = engine::Camera::Main(engine());
    const engine::Vec2 Screen = engine().input().screenSize;
    CurrentAspect = Camera ? Camera->Aspect() : (Screen.y > 0 ? Screen.x / Screen.y : 1.f);
    const float C = BlendFor(CurrentAspect);
    if (bModifyRotation) {
        transform().SetLocalEulerAngles(LeftRot + (RightRot - LeftRot) * C);
    }
    if (bModifyPosition) {
        transform().SetPosition(LeftPos + (RightPos - LeftPos) * C);
    }
}

void AspectRatioTransform::Update() {
    if (bUpdateOnUpdate) {
        Apply();
    }
}

} // namespace Lumo
