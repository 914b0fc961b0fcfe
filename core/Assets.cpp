/*
 * Turns a folder and a picture name into a catalogue address and requests that sprite from the
 * engine's asynchronous loader, reducing the outcome to one pointer for the callback.
 */
#include "core/Assets.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"

namespace Lumo {

std::string Assets::SpriteAddress(const std::string& ItemType, const std::string& SpriteName) {
    return ItemType + "/" + SpriteName + SpriteExtension;
}

void Assets::LoadSpriteByName(const std::string& ItemType, const std::string& SpriteName,
                              SpriteCallback Callback) {
    auto* Loader = engine().GetSystem<engine::AssetLoader>();
    // With no loader the callback gets null right here, before LoadSpriteByName returns.
    if (!Loader) {
        engine::Log::Warning("Cannot find sprite! no asset loader is running");
        if (Callback) {
            Callback(nullptr);
        }
        return;
    }
    Loader->LoadAsync<engine::SpriteAsset>(
        SpriteAddress(ItemType, SpriteName), [Callback = std::move(Callback)](const auto& Handle) {
            // Stays null unless the handle succeeded, so callers need only a null check.
            const engine::SpriteAsset* Sprite = nullptr;
            if (Handle.Failed()) {
                engine::Log::Warning("Cannot find sprite! " + Handle.Error());
            } else if (Handle.Succeeded()) {
                Sprite = Handle.Result();
            }
            // Calling an empty std::function would throw, so a caller may pass none.
            if (Callback) {
                Callback(Sprite);
            }
        });
}

} // namespace Lumo
