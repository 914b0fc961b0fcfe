#pragma once
// The object templates of things on the floor, registered by address: the experience orb
// ("BP_XPPickup"), the heal pickup ("BP_HealPickup"), and the pooled mine ("Mine", laid by the mines
// skill; its blast "MineExplosion" and the collect flash "VFX_XPPickup" are weapon pool objects of
// configs/WeaponObjects.json). Tunables come from content/templates/<address>.json; a missing or
// malformed file is logged and the defaults hold.

#include "engine/core/Math.h"

#include <filesystem>
#include <string>

namespace engine {
class AssetLoader;
class Engine;
class GameObject;
} // namespace engine

namespace Lumo {
class TheObjectPool;
}

namespace Orb {

// BP_XPPickup's and BP_HealPickup's tunables.
struct FPickupTemplate {
    std::string EffectToAdd;
    std::string Sprite;
    // Trigger radius and picture size in world units.
    float Radius = 0.35f;
    float Size = 0.6f;
    float AnimationTime = 0.5f;
    float MoveToSpeed = 12.f;
    float WanderRadius = 2.f;
};

// The mine's tunables.
struct FMineTemplate {
    std::string Sprite = "art/pickups/mine_armed.svg";
    std::string CircleSprite = "art/pickups/mine_circle.svg";
    std::string SpawnMe = "MineExplosion";
    float Radius = 0.6f;
    float Size = 0.9f;
    float CircleSize = 1.8f;
    engine::Color FriendColor{0.3f, 0.8f, 1, 0.8f};
    engine::Color EnemyColor{1, 0.3f, 0.25f, 0.8f};
    int PoolSize = 8;
};

struct PickupTemplates {
    static constexpr const char* XPPickupAddress = "BP_XPPickup";
    static constexpr const char* HealPickupAddress = "BP_HealPickup";
    static constexpr const char* MineTag = "Mine";

    static void Register(engine::AssetLoader& Loader, const std::filesystem::path& ContentDir);
    // Lists the mine's pool with a scene's pool (built when it initialises).
    static void AddPools(Lumo::TheObjectPool& Pool, const std::filesystem::path& ContentDir);

    static FPickupTemplate ReadPickupTemplate(const std::filesystem::path& ContentDir,
                                              const std::string& Address);
    static FMineTemplate ReadMineTemplate(const std::filesystem::path& ContentDir);

    // The builders, for scenes and tests that make them directly.
    static engine::GameObject* BuildXPPickup(engine::Engine& Eng, engine::GameObject* Parent,
                                             const FPickupTemplate& T);
    static engine::GameObject* BuildHealPickup(engine::Engine& Eng, engine::GameObject* Parent,
                                               const FPickupTemplate& T);
    static engine::GameObject* BuildMine(engine::Engine& Eng, engine::GameObject* Parent,
                                         const FMineTemplate& T);
};

} // namespace Orb
