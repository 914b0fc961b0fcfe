#pragma once
// Drives the camera on its object from the engine's virtual cameras, after the frame's LateUpdate:
// the live one (highest priority) gives position and field of view; when the live one changes the
// rig blends from the view it had to the new one over defaultBlend seconds (ease in and out; 0 cuts).
// Shake: the live view's noise gains plus impulses that fade linearly to zero over their duration.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/VirtualCamera.h"

#include <vector>

namespace engine {

class Camera;

class CameraRig final : public Component {
public:
    float defaultBlend = 2; // seconds

    // The live virtual camera (the one being blended to), or null.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blendTime_ > 0 && blendElapsed_ < blendTime_; }
    // 0 at the start of a blend, 1 when done (1 when not blending).
    float BlendProgress() const;

    // A shake that starts at amplitude (world units) and fades to zero over duration seconds.
    void Shake(float amplitude, float frequency, float duration);
    // The shake offset applied this frame.
    Vec2 ShakeOffset() const { return shake_; }

    // Advances by dt; the engine calls it once a frame. Tests may call it directly.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Impulse {
        float amplitude, frequency, duration, elapsed;
    };
    Ref<VirtualCamera> active_;
    Vec2 blendFromPos_;
    float blendFromFov_ = 0;
    float blendTime_ = 0, blendElapsed_ = 0;
    Vec2 lastPos_;
    float lastFov_ = 40;
    bool hasLast_ = false;
    std::vector<Impulse> impulses_;
    Vec2 shake_;
    float clock_ = 0;
};

} // namespace engine
