// An arena scene: the mode selector (which loads the battle's mode object) and the arena's backdrop.

#include "core/GameModeSelector.h"
#include "core/GameScenes.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/SceneAudio.h"

#include <filesystem>

namespace Orb {

void BuildArenaScene(engine::Engine& engine, const std::string& arenaName) {
    engine::GameObject::Create("GameModeSelector")->AddComponent<GameModeSelector>();
    // An arena may bring a sound list of its own; the others share the arenas' list.
    std::error_code ec;
    const bool own =
        std::filesystem::is_regular_file(Lumo::SceneAudio::ListPath(engine.contentDir(), arenaName), ec);
    Lumo::SceneAudio::AddToScene(own ? arenaName : "Arena");

    engine::Canvas* canvas = engine::CreateCanvas("MainCanvas");
    engine::GameObject* root = &canvas->gameObject();
    engine::CreateImage("Backdrop", root, engine::Color{0.12f, 0.2f, 0.14f, 1});
    engine::Image* floor = engine::CreateImage("Floor", root, engine::Color{0.2f, 0.32f, 0.22f, 1});
    floor->gameObject().GetComponent<engine::RectTransform>()->Stretch(60, 200, 60, 260);
    floor->raycastTarget = false;
    engine::Text* name = engine::CreateText("ArenaName", root, arenaName, 60);
    name->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.94f}, {1000, 100});
}

} // namespace Orb
