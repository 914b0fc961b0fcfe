#pragma once
// A view the camera rig can take: the enabled one of highest priority is live (among equals, the
// one enabled last). With a follow target it sits at the target plus followOffset, reached with
// damping (seconds to close most of the gap; 0 snaps). Looking straight down there is nothing to
// aim, so a look-at target alone centres the view on it. The noise gains shake it (the game's
// camera-shake component sets amplitudeGain for the length of a shake).

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <cstdint>

namespace engine {

class VirtualCamera final : public Component {
public:
    int priority = 10;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    float fieldOfView = 40;
    Vec3 followOffset;
    float damping = 0;
    float amplitudeGain = 0; // world units of shake
    float frequencyGain = 1; // shakes per second, roughly

    // Where this view puts the camera now (after damping).
    Vec2 State() const { return state_; }
    // Puts the view on its target at once, without damping.
    void SnapToTarget();
    uint64_t ActivationStamp() const { return stamp_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;
    Vec2 Desired() const;
    void Step(float dt);
    Vec2 state_;
    bool placed_ = false;
    uint64_t stamp_ = 0;
};

} // namespace engine
