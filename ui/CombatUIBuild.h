#pragma once
// Builds the battle screen (HUD) in the arena scene, laid out for a portrait phone.

namespace engine {
class Engine;
}

namespace Orb {

class CombatUI;

CombatUI* BuildCombatUI(engine::Engine& Engine);

} // namespace Orb
