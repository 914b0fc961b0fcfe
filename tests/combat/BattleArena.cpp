/*
 * Builds the scene a battle test plays in and supplies the helpers that drive it. BuildTestArena
 * creates the floor mesh, cameras, pools, battle screen, spawn points, environment and
 * initialisation in that order, and hands back pointers to the parts. QuickSettings prepares the
 * match settings, which Battle::Start gives to a mode placed on the arena. The waiting methods
 * then step the world until the mode's shared state reports a running battle or a result, and
 * KillPawn forces a death without a fight.
 */
#include "tests/combat/BattleArena.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/FighterTemplates.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatInitialization.h"
#include "combat/modes/QuickMatchConfigSO.h"
#include "core/Configs.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "services/TheObjectPool.h"
#include "ui/CombatUI.h"
#include "ui/CombatUIBuild.h"

namespace Orb::test {

namespace {

// Called by both BuildTestArena and QuickSettings, because settings are often made before the
// arena is; whichever comes first creates the registry and the other finds it.
void EnsureRegistry() {
    if (!Configs::Exist()) {
        engine::GameObject::Create("Configs")->AddComponent<Configs>();
    }
}

} // namespace

ArenaParts BuildTestArena(engine::Engine& Eng, const ArenaLayout& Layout) {
    EnsureRegistry();
    ArenaParts Parts;
    const float Half = Layout.FloorHalfSize;
    engine::NavBuildInput Floor;
    // Corner, then size: a half size of 12 gives a square from -12 to 12, written as -12, -12, 24,
    // 24.
    Floor.bounds = {-Half, -Half, 2 * Half, 2 * Half};
    Floor.agentRadius = 0.5f;
    engine::NavMesh::Of(Eng).Build("BattleTestArena", Floor);

    engine::GameObject* CamObject = engine::GameObject::Create("Main Camera");
    CamObject->tag = engine::Camera::kMainTag;
    engine::Camera* Cam = CamObject->AddComponent<engine::Camera>();
    Parts.Rig = CamObject->AddComponent<engine::CameraRig>();
    Parts.StartCam = engine::GameObject::Create("StartVCam")->AddComponent<engine::VirtualCamera>();
    Parts.StartCam->priority = 50;
    Parts.StartCam->fieldOfView = 30;
    Parts.FollowCam = engine::GameObject::Create("FollowVCam")->AddComponent<engine::VirtualCamera>();
    Parts.FollowCam->priority = 10;
    Parts.FollowCam->fieldOfView = 20;

    Lumo::TheObjectPool* Pool = engine::GameObject::Create("ObjectPool")->AddComponent<Lumo::TheObjectPool>();
    Pool->Cam = engine::MakeRef(Cam);
    FighterTemplates::AddPools(*Pool);
    // A copy, so the weapon pools can join the same loop without being added to the component's
    // own list.
    std::vector<Lumo::Pool> Pools = Pool->Pools;
    for (const Lumo::Pool& Weapons : WeaponPoolObjects::ContentPools()) {
        Pools.push_back(Weapons);
    }
    for (const Lumo::Pool& Description : Pools) {
        // Only the first prefab of a description is registered, so each description needs at least
        // one.
        Pool->RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
    }

    // The HUD first: the player's controller looks for its joystick and buttons when it is made.
    Parts.UI = BuildCombatUI(Eng);

    Parts.SpawnParent = engine::GameObject::Create("SpawnPoints");
    for (size_t I = 0; I < Layout.SpawnPoints.size(); ++I) {
        engine::GameObject* Point =
            engine::GameObject::Create("Spawn" + std::to_string(I), Parts.SpawnParent);
        Point->transform().SetPosition({Layout.SpawnPoints[I].x, Layout.SpawnPoints[I].y, 0});
    }
    engine::GameObject* Arena = engine::GameObject::Create("CombatEnvironment");
    Parts.Env = Arena->AddComponent<CombatEnvironment>();
    Parts.Env->SpawnPosParent = engine::MakeRef(Parts.SpawnParent);
    // Keeps the spawn points in the order of the layout, so that a test gives the same placement
    // on each run.
    Parts.Env->bRandomizeSpawnPointIndex = false;
    // A small arena: every point counts as far enough from the user.
    Parts.Env->RespawnAIMinDistancefromPlayer = 0;

    // The containers exist before the initialisation, which looks for them when it is made.
    engine::GameObject* InitObject = engine::GameObject::Create("CombatInitialization");
    engine::GameObject* Containers =
        engine::GameObject::Create(CombatInitialization::ContainersName, InitObject);
    for (const char* Name : {CombatInitialization::HeroesName, CombatInitialization::ControllersName,
                             CombatInitialization::AIAgentsName}) {
        engine::GameObject::Create(Name, Containers);
    }
    Parts.Init = InitObject->AddComponent<CombatInitialization>();
    Parts.Init->StartVCam = engine::MakeRef(Parts.StartCam);
    Parts.Init->MainVCam = engine::MakeRef(Parts.FollowCam);
    return Parts;
}

std::shared_ptr<QuickMatchCombatSettingsSO> QuickSettings(int Start, int Total) {
    EnsureRegistry();
    auto Settings = std::make_shared<QuickMatchCombatSettingsSO>();
    // The shipped settings are copied by value, so the changes below stay in this test and do not
    // reach the shared configuration. Without a medium entry the defaults of the type remain.
    if (const std::shared_ptr<QuickMatchConfigSO> Config = Configs::GetQuickMatchConfig();
        Config && Config->Medium) {
        *Settings = *Config->Medium;
    }
    Settings->ActiveMaxPlayers = {Start, Total};
    Settings->ExpForKill = 100;
    Settings->ReviveCost = Lumo::Item("Resource", "HARD", 10);
    Settings->AvailableScenes.clear();
    return Settings;
}

// Writes the health directly instead of going through DeltaHP. The change is taken before HP is
// cleared, so a pawn with 70 left reports -70, and listeners already read 0 when the event reaches
// them. On a pawn already at 0 the event fires again with a change of 0.
void KillPawn(CombatPawn& Pawn, int Killer) {
    Health& HP = *Pawn.Health;
    const int Delta = -HP.HP;
    HP.HP = 0;
    HP.Percent = 0;
    HP.EventOnChange.Invoke(0, HP.MaxHP, Delta, Killer);
}

bool Battle::StepUntilRunning(double MaxSeconds) {
    // Exist is asked first, since the condition may be tested before there is a mode to read.
    return world_.StepUntil([] { return CombatGameMode::Exist() && CombatGameMode::I()->CState.bRunning; },
                            MaxSeconds);
}

// Waits for a result other than NONE rather than for bRunning to drop, which is also false before
// the battle starts.
bool Battle::StepUntilEnded(double MaxSeconds) {
    return world_.StepUntil(
        [] {
            return CombatGameMode::Exist() &&
                   CombatGameMode::I()->CState.CResult.Result != CombatResult::EResult::NONE;
        },
        MaxSeconds);
}

// Needs a live game mode, because Mode() dereferences the current one without checking.
CombatPawn* Battle::UserPawn() const {
    return Mode().CState.GetPlayerHero();
}

// Looks the fighter up by UID in the mode's state, under the same condition as UserPawn.
CombatPawn* Battle::Bot(int UID) const {
    return Mode().CState.GetHero(UID);
}

} // namespace Orb::test
