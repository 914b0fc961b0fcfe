#pragma once
// The mode objects the arena's mode selector loads by address (BP_QuickMatch, BP_Arcade,
// BP_ArcadeBoss, BP_BossDuel and the fallback BP_Combat).

namespace engine {
class AssetLoader;
}

namespace Orb {

void RegisterGameModeTemplates(engine::AssetLoader& loader);

} // namespace Orb
