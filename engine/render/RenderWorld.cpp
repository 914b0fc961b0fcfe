/*
 * Lists enabled render components and steps the moving ones once per frame. Each renderer carries
 * its own index into the renderer list, so that list needs no search on adding or removing;
 * particle systems are also kept in a second list for stepping. The main and live cameras are
 * picked from the lists on each call, with nothing cached.
 */
#include "engine/render/RenderWorld.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace engine {

RenderWorld& RenderWorld::Of(Engine& engine) {
    if (RenderWorld* w = engine.GetSystem<RenderWorld>()) {
        return *w;
    }
    return engine.AddSystem<RenderWorld>();
}

RenderWorld* RenderWorld::Find(Engine& engine) {
    return engine.GetSystem<RenderWorld>();
}

// Zero means not numbered yet, so numbers start at 1 and a renderer keeps its own through later
// disabling and enabling.
void RenderWorld::Number(Renderer* r) {
    if (r->sequence_ == 0) {
        r->sequence_ = ++sequence_;
    }
}

void RenderWorld::Add(Renderer* r) {
    Number(r);
    if (r->slot_ != SIZE_MAX) {
        return;
    }
    r->slot_ = renderers_.size();
    renderers_.push_back(r);
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
        particles_.push_back(ps);
    }
}

void RenderWorld::Remove(Renderer* r) {
    if (r->slot_ == SIZE_MAX || r->slot_ >= renderers_.size() || renderers_[r->slot_] != r) {
        return;
    }
    // Swap with the last: the draw list sorts anyway.
    Renderer* last = renderers_.back();
    renderers_[r->slot_] = last;
    last->slot_ = r->slot_;
    renderers_.pop_back();
    // Must come after the move: when r is itself the last entry, the move has just written its old
    // slot back.
    r->slot_ = SIZE_MAX;
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
        std::erase(particles_, ps);
    }
}

Camera* RenderWorld::MainCamera() const {
    // With several tagged cameras, the one enabled first wins.
    for (Camera* c : cameras_) {
        if (c->gameObject().tag == Camera::kMainTag) {
            return c;
        }
    }
    return nullptr;
}

VirtualCamera* RenderWorld::LiveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras_) {
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationStamp() > best->ActivationStamp())) {
            best = v;
        }
    }
    return best;
}

void RenderWorld::OnFrameEnd(Engine& engine) {
    float dt = engine.time().deltaTime;
    for (ParticleSystem* ps : particles_) {
        ps->Simulate(dt);
    }
    for (Animator* a : animators_) {
        a->Step(dt);
    }
    for (CameraRig* rig : rigs_) {
        rig->Step(dt);
    }
}

} // namespace engine
