#include "ui/CombatUIBuild.h"

#include "engine/object/GameObject.h"
#include "ui/CombatUI.h"

namespace Orb {

// Placeholder until the battle screen lands: the root only.
CombatUI* BuildCombatUI(engine::Engine& /*Engine*/) {
    return engine::GameObject::Create("CombatUI")->AddComponent<CombatUI>();
}

} // namespace Orb
