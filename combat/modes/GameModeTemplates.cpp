#include "combat/modes/GameModeTemplates.h"

#include "combat/modes/CombatGameMode.h"
#include "core/GameModeSelector.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"

#include <string>

namespace Orb {

namespace {
void RegisterMode(engine::AssetLoader& loader, const std::string& baseName, ECombatMode mode) {
    loader.RegisterTemplate(GameModeSelector::TemplateAddress(baseName),
                            [baseName, mode](engine::Engine&, engine::GameObject* parent) {
                                engine::GameObject* go = engine::GameObject::Create(baseName, parent);
                                go->AddComponent<CombatGameMode>()->ModeValue = mode;
                                return go;
                            });
}
} // namespace

void RegisterGameModeTemplates(engine::AssetLoader& loader) {
    RegisterMode(loader, "BP_QuickMatch", ECombatMode::QUICK_MATCH);
    RegisterMode(loader, "BP_Arcade", ECombatMode::ARCADE);
    RegisterMode(loader, "BP_ArcadeBoss", ECombatMode::ARCADE);
    RegisterMode(loader, "BP_BossDuel", ECombatMode::BOSS_DUEL);
    RegisterMode(loader, "BP_Combat", ECombatMode::TBA);
}

} // namespace Orb
