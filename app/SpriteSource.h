#pragma once
// Finds the picture file of a sprite address through the engine's asset loader, loading each address
// once and keeping it referenced while the front end lives.

#include "app/FrontEnd.h"
#include "engine/assets/AssetLoader.h"

#include <map>
#include <string>

namespace app {

class SpriteSource {
public:
    explicit SpriteSource(engine::Engine& engine) : engine_(engine) {}
    ~SpriteSource();
    SpriteSource(const SpriteSource&) = delete;
    SpriteSource& operator=(const SpriteSource&) = delete;

    SpriteFile Lookup(const std::string& address);

private:
    engine::Engine& engine_;
    std::map<std::string, engine::AssetHandle<engine::SpriteAsset>> handles_;
};

} // namespace app
