#pragma once
// Builds an arena's level from its layout: the floor and wall art, the colliders on the "Obstacle"
// layer, the navigation mesh made from them, the spawn points, the level bounds, the effect pickups'
// parent, the orbs' container, the safe area with its ring, and the CombatEnvironment that ties them
// together (turned by one of the layout's angles as it is created).

#include "combat/arena/ArenaLayout.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace Orb {

class CombatEnvironment;
class SafeArea;

struct FArenaObjects {
    engine::GameObject* Root = nullptr;
    CombatEnvironment* Environment = nullptr;
    SafeArea* Area = nullptr;
    // False when the navigation mesh could not be built (bots then stand still, orbs are not laid).
    bool bNavMesh = false;
};

struct ArenaBuilder {
    static constexpr const char* OrbTemplate = "BP_XPPickup";
    static constexpr const char* HealPickupTemplate = "BP_HealPickup";
    // Radius of the navigation agents the mesh is built for.
    static constexpr float AgentRadius = 0.5f;

    static FArenaObjects Build(engine::Engine& Engine, const std::string& ArenaName,
                               const FArenaLayout& Layout);
};

} // namespace Orb
