#pragma once
// A headless arena for fighter tests: the shipped configuration registry, a running combat state,
// a main camera over the arena, the fighters' effect pools, walls, and fighters made from the
// BP_CombatPawn / BP_PlayerController / BP_AIController templates.

#include "combat/actors/AIController.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/PlayerController.h"
#include "engine/core/Math.h"
#include "tests/support/WorldFixture.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace Orb::test {

class FighterArena : public WorldFixture {
protected:
    void SetUp() override;
    // The registry (unless one exists), the referee, the camera and the pools.
    void BuildArena();

    // A fighter of the form at Pos; UID 0 gets a PlayerController, others an AIController. It has
    // begun play and is alive. The controller is active.
    CombatPawnController& Spawn(int UID, const std::string& FormUID, engine::Vec3 Pos);
    PlayerController& SpawnPlayer(const std::string& FormUID = "WOLF_1", engine::Vec3 Pos = {});
    AIController& SpawnBot(int UID, const std::string& FormUID = "WOLF_1", engine::Vec3 Pos = {});

    // A wall: a unit box scaled to Size, centred at Center and turned by Degrees.
    engine::GameObject* Wall(engine::Vec2 Center, engine::Vec2 Size, float Degrees = 0);

    // Brings the pawn's HP to 0 as a hit from Killer would.
    static void Kill(CombatPawn& Pawn, int Killer);

    // The pools of the effects' visuals (and the weapons' content pools when asked), filled now as the
    // battle's scene fills them.
    void AddEffectPools(bool bWeaponPools = false);

    // Instantiates a registered template now (its load completes within a frame).
    engine::GameObject* Instantiate(const std::string& Address);

    void StepSeconds(double Seconds) { world().StepSeconds(Seconds); }
    void Step(int Frames = 1) { world().Step(Frames); }

    engine::Camera* Cam = nullptr;
};

} // namespace Orb::test
