/*
 * Numbers a renderer when it wakes, lists it while enabled, and gives it a private material on
 * request.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"

namespace engine {

Material& Renderer::InstanceMaterial() {
    if (!instance_ || material != instance_) {
        instance_ = material ? material->Clone() : std::make_shared<Material>();
        // Drawing reads `material`, so the copy has to be put there for changes to show.
        material = instance_;
    }
    return *instance_;
}

void Renderer::Awake() {
    RenderWorld::Of(engine()).Number(this);
}

void Renderer::OnEnable() {
    RenderWorld::Of(engine()).Add(this);
}

void Renderer::OnDisable() {
    RenderWorld::Of(engine()).Remove(this);
}

} // namespace engine
