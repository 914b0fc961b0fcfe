/*
 * Ties the address of each battle mode to a builder that makes an object carrying that mode's
 * component. Registration only stores the builders with the loader; the mode object comes into
 * being when a builder runs with its parent.
 */
#include "combat/modes/GameModeTemplates.h"

#include "combat/modes/ArcadeBossGameMode.h"
#include "combat/modes/ArcadeGameMode.h"
#include "combat/modes/BossDuelGameMode.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/QuickMatchGameMode.h"
#include "core/game/GameModeSelector.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"

#include <string>

namespace Orb {

namespace {
template <class ModeClass>
void RegisterMode(engine::AssetLoader& loader, const std::string& baseName, ECombatMode mode) {
    // The name and mode are captured by value because the builder outlives this call, and a
    // reference to baseName would dangle.
    loader.RegisterTemplate(GameModeSelector::TemplateAddress(baseName),
                            [baseName, mode](engine::Engine&, engine::GameObject* parent) {
                                engine::GameObject* go = engine::GameObject::Create(baseName, parent);
                                go->AddComponent<ModeClass>()->ModeValue = mode;
                                return go;
                            });
}
} // namespace

void RegisterGameModeTemplates(engine::AssetLoader& loader) {
    RegisterMode<QuickMatchGameMode>(loader, "BP_QuickMatch", ECombatMode::QUICK_MATCH);
    RegisterMode<ArcadeGameMode>(loader, "BP_Arcade", ECombatMode::ARCADE);
    // Boss stages have their own class but still report ARCADE, so ModeValue alone does not tell
    // the two apart.
    RegisterMode<ArcadeBossGameMode>(loader, "BP_ArcadeBoss", ECombatMode::ARCADE);
    RegisterMode<BossDuelGameMode>(loader, "BP_BossDuel", ECombatMode::BOSS_DUEL);

    RegisterMode<CombatGameMode>(loader, "BP_Combat", ECombatMode::TBA);
}

} // namespace Orb
