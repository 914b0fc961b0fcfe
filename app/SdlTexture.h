#pragma once
// A texture the SDL front end caches (sprites at a raster size, rendered labels).

#include "app/SdlFrontEnd.h"

#include <SDL.h>
#include <cstdint>

namespace app {

struct SdlFrontEnd::Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
    bool opaque = false; // every pixel fully opaque: drawn without blending, may hide what is under it
    bool exact = false;  // rasterised at the width it is drawn at: sampled unfiltered
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
};

} // namespace app
