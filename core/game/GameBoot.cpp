/*
 * Connects the front end to the game: templates and scenes are registered by name first, and only
 * then can the first scene be opened by its name. Arena scenes are not listed in code but found in
 * the content folder, and they share one builder. The remaining functions check that folder and
 * save the player's state.
 */
#include "core/game/GameBoot.h"

#include "combat/actors/FighterTemplates.h"
#include "combat/modes/GameModeTemplates.h"
#include "combat/modes/PickupTemplates.h"
#include "combat/modes/SupplyPoint.h"
#include "core/Configs.h"
#include "core/ContentCheck.h"
#include "core/SceneSettings.h"
#include "core/game/GameScenes.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "ui/UILobby.h"
#include "ui/UIRateUsPanel.h"
#include "ui/UISmallShopPanel.h"

#include <iostream>
#include <stdexcept>

namespace Orb {

void RegisterGame(engine::Engine& engine) {
    engine::AssetLoader* loader = engine.GetSystem<engine::AssetLoader>();
    // Checked before anything is registered, so a wrong start-up order throws without leaving a
    // half-registered game.
    if (!loader) {
        throw std::logic_error("RegisterGame needs the frame's systems first (engine::AddFrameSystems)");
    }
    RegisterConfigTemplates(*loader);
    RegisterGameModeTemplates(*loader);
    FighterTemplates::Register(*loader, engine.contentDir());
    PickupTemplates::Register(*loader, engine.contentDir());
    SupplyPoint::RegisterTemplate(*loader, engine.contentDir());
    UIRateUsPanel::RegisterTemplate(*loader);
    UISmallShopPanel::RegisterTemplates(*loader);
    UILobby::RegisterPanelTemplates(*loader);

    engine::SceneManager& scenes = engine.scenes();
    scenes.Register(LoadingSceneName, BuildLoadingScene);
    scenes.Register(LobbySceneName, BuildLobbyScene);
    const std::vector<std::string> arenas = FindArenaSceneNames(engine.contentDir());
    if (arenas.empty()) {
        engine::Log::Error("No arena scenes are named by the combat settings", engine.contentDir().string());
    }
    // A clashing arena is logged and skipped, and the loop goes on with the rest.
    for (const std::string& arena : arenas) {
        if (arena == LoadingSceneName || arena == LobbySceneName) {
            engine::Log::Error("An arena cannot take the name of a game scene", arena);
            continue;
        }
        // The name is captured by value because the builder runs after this function's list is
        // gone.
        scenes.Register(arena, [arena](engine::Engine& e) { BuildArenaScene(e, arena); });
    }
}

void StartGame(engine::Engine& engine) {
    engine.scenes().LoadScene(LoadingSceneName);
}

int CheckContent(engine::Engine& engine) {
    const int problems = CheckContent(engine.contentDir(), std::cout);
    std::cout << "content check: " << problems << (problems == 1 ? " problem" : " problems") << " in "
              << engine.contentDir().string() << "\n";
    // Collapsed to 0 or 1: a raw count could wrap as a process exit status, where 256 problems may
    // read as 0.
    return problems == 0 ? 0 : 1;
}

void SaveAll() {
    if (!engine::Engine::HasCurrent()) {
        return;
    }
    // Save comes before Flush, so preferences it changes reach the disk in the same call.
    OrbGameInstance::Save();
    engine::Engine::Current().prefs().Flush();
}

} // namespace Orb
