/*
 * Moves a view's stored position towards its target: straight there on the first step or without
 * damping, otherwise by a share of the gap that depends on the time passed.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/object/GameObject.h"
#include "engine/render/RenderWorld.h"

#include <cmath>

namespace engine {

void VirtualCamera::OnEnable() {
    RenderWorld& world = RenderWorld::Of(engine());
    stamp_ = world.NextStamp();
    world.Add(this);
}

void VirtualCamera::OnDisable() {
    RenderWorld::Of(engine()).Remove(this);
}

Vec2 VirtualCamera::Desired() const {
    if (GameObject* f = follow.Get()) {
        return f->transform().Position().XY() + followOffset.XY();
    }
    if (GameObject* l = lookAt.Get()) {
        return l->transform().Position().XY();
    }
    return transform().Position().XY();
}

void VirtualCamera::SnapToTarget() {
    state_ = Desired();
    // Lets the next step damp from here instead of jumping again.
    placed_ = true;
}

void VirtualCamera::Step(float dt) {
    Vec2 goal = Desired();
    if (!placed_ || damping <= 0) {
        state_ = goal;
        placed_ = true;
        return;
    }
    // Closes about 95 % of the gap in `damping` seconds, whatever the frame rate.
    float k = 1 - std::exp(-3.f * dt / damping);
    // With damping 1 and dt 1/60, k is 1 - e^-0.05, about 0.049.
    state_ += (goal - state_) * k;
}

} // namespace engine
