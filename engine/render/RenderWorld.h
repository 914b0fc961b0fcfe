#pragma once
// The engine's registry of what is drawn and what moves the view: renderers, cameras, animators,
// post-processing volumes, virtual cameras and camera rigs register while they are enabled, so the
// draw list and the per-frame steps read only them, never the whole scene. At the end of each frame
// it advances particles and animators and runs the camera rigs (after LateUpdate, so they see where
// their targets ended up).

#include "engine/Engine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;
class ParticleSystem;
class Camera;
class Animator;
class PostProcessVolume;
class VirtualCamera;
class CameraRig;

class RenderWorld final : public EngineSystem {
public:
    // The engine's registry (every engine has one from its start).
    static RenderWorld& Of(Engine& engine);
    static RenderWorld* Find(Engine& engine);

    void Number(Renderer* r);
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c) { AddTo(cameras_, c); }
    void Remove(Camera* c) { std::erase(cameras_, c); }
    void Add(Animator* a) { AddTo(animators_, a); }
    void Remove(Animator* a) { std::erase(animators_, a); }
    void Add(PostProcessVolume* v) { AddTo(volumes_, v); }
    void Remove(PostProcessVolume* v) { std::erase(volumes_, v); }
    void Add(VirtualCamera* v) { AddTo(virtualCameras_, v); }
    void Remove(VirtualCamera* v) { std::erase(virtualCameras_, v); }
    void Add(CameraRig* r) { AddTo(rigs_, r); }
    void Remove(CameraRig* r) { std::erase(rigs_, r); }

    // Enabled renderers in no particular order (the draw list sorts them).
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }
    // Enabled, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Animator*>& Animators() const { return animators_; }
    const std::vector<PostProcessVolume*>& Volumes() const { return volumes_; }
    const std::vector<VirtualCamera*>& VirtualCameras() const { return virtualCameras_; }

    Camera* MainCamera() const;
    // Highest priority; among equals the one enabled last.
    VirtualCamera* LiveVirtualCamera() const;
    uint64_t NextStamp() { return ++stamp_; }

    void OnFrameEnd(Engine& engine) override;

private:
    template <class T> static void AddTo(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Camera*> cameras_;
    std::vector<Animator*> animators_;
    std::vector<PostProcessVolume*> volumes_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<CameraRig*> rigs_;
    uint64_t sequence_ = 0;
    uint64_t stamp_ = 0;
};

} // namespace engine
