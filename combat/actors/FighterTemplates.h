#pragma once
// The object templates a fighter is built from, registered by address: BP_PlayerController,
// BP_AIController, BP_CombatPawn, BP_AIAgent, one model per evolution form (its UID is its address)
// and the fighter's pooled effects ("VFX_LvlUp", "VFX_CHDeath"). Tunables come from
// content/templates/<address>.json; a missing or malformed file is logged and the defaults hold.

#include "combat/actors/CombatPawnVisual.h"
#include "engine/core/Math.h"
#include "meta/ProgressConfigSO.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetLoader;
class Engine;
} // namespace engine

namespace Lumo {
class TheObjectPool;
}

namespace Orb {

// BP_CombatPawn's tunables.
struct FPawnTemplate {
    float Speed = 6.f;
    float RotationSpeed = 10.f;
    // Pickups are sensed within this radius; hits land within HitRadius.
    float PickupRadius = 0.9f;
    float HitRadius = 0.5f;
    float ModelSize = 1.6f;
    float DisableAfterDeathDelay = 1.f;
    float ImpulseSpeedMF = 3.f;
    float ImpulseTime = 0.15f;
    engine::Color HurtBlinkColor{1, 0.2f, 0.2f, 1};
    float HurtBlinkTime = 0.1f;
    engine::Color XPBlinkColor{1, 1, 0.6f, 1};
    engine::Vec3 XPPunchScale{0.25f, 0.25f, 0.25f};
    float XPAnimDuration = 0.3f;
    float XPAnimDelay = 0.f;
    float AttackAnimLength = 0.25f;
    // Ground ring centre and border: player, then bot.
    std::vector<engine::Color> ShadowColors{
        {0.3f, 0.8f, 1, 0.35f}, {0.3f, 0.8f, 1, 1}, {1, 0.35f, 0.3f, 0.35f}, {1, 0.35f, 0.3f, 1}};
    std::shared_ptr<const ProgressConfigSO> LevelsProgressConfig;
};

// BP_AIAgent's tunables.
struct FAgentTemplate {
    float Radius = 0.5f;
    float Speed = 5.f;
    float StoppingDistance = 0.25f;
    // What the bot notices around it: fighters and pickups.
    float PerceptionRadius = 18.f;
};

struct FighterTemplates {
    static constexpr const char* PlayerControllerAddress = "BP_PlayerController";
    static constexpr const char* AIControllerAddress = "BP_AIController";
    static constexpr const char* PawnAddress = "BP_CombatPawn";
    static constexpr const char* AIAgentAddress = "BP_AIAgent";
    static constexpr const char* LevelUpVFX = "VFX_LvlUp";
    static constexpr const char* DeathVFX = "VFX_CHDeath";

    // Reads the tunables and registers every template with the loader.
    static void Register(engine::AssetLoader& Loader, const std::filesystem::path& ContentDir);

    // Lists the fighters' pooled effects with a scene's pool.
    static void AddPools(Lumo::TheObjectPool& Pool, int Amount = 8);

    // The tunables as read from content (defaults for a missing or broken file, with a log line).
    static FPawnTemplate ReadPawnTemplate(const std::filesystem::path& ContentDir);
    static FAgentTemplate ReadAgentTemplate(const std::filesystem::path& ContentDir);
    // The form UIDs that have a model: the pictures in art/forms, in name order.
    static std::vector<std::string> FormModelUIDs(const std::filesystem::path& ContentDir);
};

} // namespace Orb
