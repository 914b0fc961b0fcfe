#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"

namespace engine {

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
