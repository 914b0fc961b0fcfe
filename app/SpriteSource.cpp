/*
 * Turns a sprite address into a load state and, once the load has finished, a file path. Lookup
 * never waits: an unfinished load answers Pending, so the same address has to be asked for again
 * later.
 */
#include "app/SpriteSource.h"

namespace app {

SpriteSource::~SpriteSource() {
    if (auto* loader = engine_.GetSystem<engine::AssetLoader>()) {
        for (auto& [address, handle] : handles_) {
            loader->Release(handle);
        }
    }
}

SpriteFile SpriteSource::Lookup(const std::string& address) {
    auto* loader = engine_.GetSystem<engine::AssetLoader>();
    if (!loader) {
        return {};
    }
    auto it = handles_.find(address);
    if (it == handles_.end()) {
        it = handles_.emplace(address, loader->LoadAsync<engine::SpriteAsset>(address)).first;
    }
    const auto& handle = it->second;
    if (!handle.IsDone()) {
        return {SpriteFile::State::Pending, {}};
    }
    const engine::SpriteAsset* sprite = handle.Result();
    // The handle stays in the map even then, so a failed address is not requested again.
    if (!sprite) {
        return {};
    }
    std::filesystem::path path =
        sprite->path.is_absolute() ? sprite->path : engine_.contentDir() / sprite->path;
    return {SpriteFile::State::Ready, path};
}

} // namespace app
