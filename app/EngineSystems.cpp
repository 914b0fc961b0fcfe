/*
 * Gives an engine its UI system, asset loader and tween runner, skipping those it already has, so
 * a repeated call adds nothing twice.
 */
#include "app/EngineSystems.h"

#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UISystem.h"

namespace app {

void AddEngineSystems(engine::Engine& eng) {
    if (!eng.GetSystem<engine::UISystem>()) {
        eng.AddSystem<engine::UISystem>();
    }
    if (!eng.GetSystem<engine::AssetLoader>()) {
        eng.AddSystem<engine::AssetLoader>();
    }
    if (!eng.GetSystem<engine::TweenRunner>()) {
        eng.AddSystem<engine::TweenRunner>();
    }
}

} // namespace app
