/*
 * Step advances the virtual cameras, starts or continues a blend, works out the shake, and writes
 * the result to the Camera on the same object. The unshaken view is remembered in lastPos_ and
 * lastFov_, which supply the start of the next blend. Shake travels separately through
 * shakeOffset, so it never leaks into a blend or the transform.
 */
#include "engine/render/CameraRig.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTau = 6.2831853f;

float EaseInOut(float t) {
    t = math::Clamp01(t);
    return t * t * (3 - 2 * t);
}

// Smooth, deterministic wobble in -1..1 on each axis (a few incommensurate sines, no random draws).
Vec2 Wobble(float t) {
    // The weights 0.6 and 0.4 add up to 1, which bounds each axis; different rates and phases keep
    // the axes from moving together.
    return {0.6f * std::sin(kTau * t * 1.0f) + 0.4f * std::sin(kTau * t * 2.37f + 1.3f),
            0.6f * std::sin(kTau * t * 1.21f + 0.7f) + 0.4f * std::sin(kTau * t * 2.91f + 2.1f)};
}
} // namespace

void CameraRig::OnEnable() {
    RenderWorld::Of(engine()).Add(this);
}

void CameraRig::OnDisable() {
    RenderWorld::Of(engine()).Remove(this);
}

float CameraRig::BlendProgress() const {
    return IsBlending() ? blendElapsed_ / blendTime_ : 1.f;
}

void CameraRig::Shake(float amplitude, float frequency, float duration) {
    // Duration is a divisor in Step, so it must be above zero here. Overlapping impulses are kept
    // side by side and add up.
    if (amplitude <= 0 || duration <= 0) {
        return;
    }
    impulses_.push_back({amplitude, std::max(frequency, 0.f), duration, 0});
}

void CameraRig::Step(float dt) {
    Camera* cam = gameObject().GetComponent<Camera>();
    VirtualCamera* live = RenderWorld::Of(engine()).LiveVirtualCamera();
    for (VirtualCamera* v : RenderWorld::Of(engine()).VirtualCameras()) {
        v->Step(dt);
    }
    if (live != active_.Get()) {
        // Blend from wherever the view is now (mid-blend included) to the new live camera.
        if (hasLast_ && active_.Get() != nullptr && defaultBlend > 0) {
            blendFromPos_ = lastPos_;
            blendFromFov_ = lastFov_;
            blendTime_ = defaultBlend;
            // No dt is added in the frame of the switch, so the blend's first frame still shows
            // the old view.
            blendElapsed_ = 0;
        } else {
            // A cut: the first live camera, or one that follows a spell with none, has no view to
            // blend from.
            blendTime_ = 0;
        }
        active_ = live ? MakeRef(live) : Ref<VirtualCamera>();
    } else if (IsBlending()) {
        blendElapsed_ += dt;
    }
    if (live) {
        Vec2 pos = live->State();
        float fov = live->fieldOfView;
        if (IsBlending()) {
            float t = EaseInOut(blendElapsed_ / blendTime_);
            // The target is read afresh each step, so the blend lands on a moving camera without a
            // jump. A quarter of the way through, the eased weight is about 0.16.
            pos = blendFromPos_ + (pos - blendFromPos_) * t;
            fov = blendFromFov_ + (fov - blendFromFov_) * t;
        }
        lastPos_ = pos;
        lastFov_ = fov;
        hasLast_ = true;
    }

    clock_ += dt;
    float amplitude = live ? live->amplitudeGain : 0.f;
    float frequency = live ? std::max(live->frequencyGain, 0.f) : 1.f;
    for (Impulse& i : impulses_) {
        i.elapsed += dt;
        float left = 1 - i.elapsed / i.duration;
        if (left > 0) {
            // An impulse of 0.4 over 0.5 seconds adds 0.3 after 0.125 seconds. Amplitudes add up,
            // but the highest frequency wins.
            amplitude += i.amplitude * left;
            frequency = std::max(frequency, i.frequency);
        }
    }
    std::erase_if(impulses_, [](const Impulse& i) { return i.elapsed >= i.duration; });
    shake_ = amplitude > 0 ? Wobble(clock_ * frequency) * amplitude : Vec2{};

    // Without a live camera the last view is held. The camera's own z is kept, since virtual
    // cameras steer only x, y and field of view.
    if (cam && hasLast_) {
        Vec3 p = cam->transform().Position();
        cam->transform().SetPosition({lastPos_.x, lastPos_.y, p.z});
        cam->fieldOfView = lastFov_;
        cam->shakeOffset = shake_;
    } else if (cam) {
        // Before any virtual camera has been live, the camera keeps its own place and receives
        // only the shake.
        cam->shakeOffset = shake_;
    }
}

} // namespace engine
