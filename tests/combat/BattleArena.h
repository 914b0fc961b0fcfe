#pragma once
// A small arena for the referee's tests, built the way an arena scene is: a walkable floor with its
// navigation mesh, spawn points under a parent, the environment, the "Containers" nodes with the
// combat initialisation, a camera rig with the start and follow cameras, the object pool of the
// fighters and their weapons, and the battle screen. A quick match is then started on it with
// settings made by the test.
//
//   test::Battle B(world());
//   QuickMatchGameMode& Mode = B.Start(test::QuickSettings(4, 4));
//   ASSERT_TRUE(B.StepUntilEnded(60));

#include "combat/modes/CombatGameMode.h"
#include "combat/modes/QuickMatchGameMode.h"
#include "core/CombatSettingsSO.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "tests/support/WorldFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class CameraRig;
class GameObject;
class VirtualCamera;
} // namespace engine

namespace Orb {
class CombatEnvironment;
class CombatInitialization;
class CombatPawn;
class CombatUI;
} // namespace Orb

namespace Orb::test {

struct ArenaLayout {
    // Close together: the bots do not walk in this build of the arena, so they fight where they stand.
    std::vector<engine::Vec2> SpawnPoints{{0, 0}, {1.2f, 0}, {0, 1.2f}, {1.2f, 1.2f}, {-1.2f, 0}, {0, -1.2f}};
    float FloorHalfSize = 12;
};

struct ArenaParts {
    CombatEnvironment* Env = nullptr;
    CombatInitialization* Init = nullptr;
    CombatUI* UI = nullptr;
    engine::CameraRig* Rig = nullptr;
    engine::VirtualCamera* StartCam = nullptr;
    engine::VirtualCamera* FollowCam = nullptr;
    engine::GameObject* SpawnParent = nullptr;
};

// The arena's objects in the active scene of Eng (the registry is made when none exists).
ArenaParts BuildTestArena(engine::Engine& Eng, const ArenaLayout& Layout = {});

// Quick match settings: Start fighters at first, Total over the battle; 100 experience a kill; a
// revive costs 10 HARD; every other field as the shipped medium settings have it.
std::shared_ptr<QuickMatchCombatSettingsSO> QuickSettings(int Start, int Total);

// Brings the pawn's HP to 0 as a hit from Killer would.
void KillPawn(CombatPawn& Pawn, int Killer);

class Battle {
public:
    explicit Battle(TestWorld& World) : world_(World) {}

    // The arena, then a quick match on it with Settings (it begins play on the next step).
    template <class ModeT = QuickMatchGameMode>
    ModeT& Start(std::shared_ptr<CombatSettingsSO> Settings, const ArenaLayout& Layout = {}) {
        Parts = BuildTestArena(world_.eng(), Layout);
        auto* Made = engine::GameObject::Create("BP_QuickMatch")->AddComponent<ModeT>();
        Made->CSettings = std::move(Settings);
        return *Made;
    }
    // False when the battle did not start running within MaxSeconds.
    bool StepUntilRunning(double MaxSeconds = 5);
    // Until the result is set; false when MaxSeconds passed first.
    bool StepUntilEnded(double MaxSeconds);

    CombatGameMode& Mode() const { return *CombatGameMode::I(); }
    CombatPawn* UserPawn() const;
    CombatPawn* Bot(int UID) const;

    ArenaParts Parts;

private:
    TestWorld& world_;
};

// A fixture owning a world with a Battle on it.
class BattleTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        battle_ = std::make_unique<Battle>(world());
    }
    Battle& B() { return *battle_; }

private:
    std::unique_ptr<Battle> battle_;
};

} // namespace Orb::test
