#pragma once
// Places an object by the screen's shape: c runs from 0 at the aspect AspectRange.x (width / height)
// to 1 at AspectRange.y, clamped, and the position and rotation are blended between their left and
// right values by c. Applied at start, and every frame with bUpdateOnUpdate (for a window that is
// resized).

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace Lumo {

class AspectRatioTransform : public engine::Component {
public:
    engine::Vec2 AspectRange{1, 2};
    float CurrentAspect = 0;
    bool bModifyPosition = false;
    engine::Vec3 LeftPos;
    engine::Vec3 RightPos;
    bool bModifyRotation = false;
    engine::Vec3 LeftRot;
    engine::Vec3 RightRot;
    bool bUpdateOnUpdate = false;

    // The blend for an aspect (width / height).
    float BlendFor(float Aspect) const;
    void Apply();

protected:
    void Start() override { Apply(); }
    void Update() override;
};

} // namespace Lumo
