/*
 * Keeps a volume's effects in a list searched by name, and has the volume listed in the engine's
 * render registry only while it is enabled.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/render/RenderWorld.h"

namespace engine {

PostProcessEffect& PostProcessVolume::AddEffect(const std::string& name) {
    for (auto& e : profile_) {
        if (e->Name() == name) {
            return *e;
        }
    }
    // Entries are held by pointer, so a reference returned earlier stays valid when the vector
    // grows.
    profile_.push_back(std::make_unique<PostProcessEffect>(name));
    return *profile_.back();
}

Ref<PostProcessEffect> PostProcessVolume::Find(const std::string& name) const {
    for (const auto& e : profile_) {
        if (e->Name() == name) {
            return MakeRef(e.get());
        }
    }
    return {};
}

void PostProcessVolume::OnEnable() {
    RenderWorld::Of(engine()).Add(this);
}

void PostProcessVolume::OnDisable() {
    RenderWorld::Of(engine()).Remove(this);
}

} // namespace engine
