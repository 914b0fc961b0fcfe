// An arena scene: the level from its content file (floor, walls, obstacles, navigation mesh, spawn
// points, pickups, safe area, environment), the fighters' containers with the initialisation, the
// camera rig, the emoji controller, the post-processing, the object pool, the mode selector (which
// loads the battle's mode object) and the battle screen.

#include "combat/actors/EffectTemplates.h"
#include "combat/actors/FighterTemplates.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "combat/arena/ArenaBuilder.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatInitialization.h"
#include "combat/modes/EmojiController.h"
#include "combat/modes/PickupTemplates.h"
#include "combat/modes/SafeArea.h"
#include "core/CinemachineShake.h"
#include "core/PostProcessEffects.h"
#include "core/game/GameModeSelector.h"
#include "core/game/GameScenes.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/VirtualCamera.h"
#include "services/SceneAudio.h"
#include "services/TheObjectPool.h"
#include "ui/CombatUI.h"
#include "ui/CombatUIBuild.h"

#include <filesystem>

namespace Orb {

namespace {

struct CameraObjects {
    engine::Camera* Cam = nullptr;
    engine::VirtualCamera* Start = nullptr;
    engine::VirtualCamera* Follow = nullptr;
};

// The start view takes in the arena's middle; the follow camera takes over once the fighters stand.
CameraObjects BuildCameraRig(const FArenaLayout& Layout) {
    CameraObjects Out;
    engine::GameObject* CamObject = engine::GameObject::Create("Main Camera");
    CamObject->tag = engine::Camera::kMainTag;
    Out.Cam = CamObject->AddComponent<engine::Camera>();
    Out.Cam->fieldOfView = Layout.Camera.StartFieldOfView;
    Out.Cam->distance = Layout.Camera.Distance;
    if (!Layout.Colors.empty()) {
        Out.Cam->backgroundColor = Layout.Colors.front();
    }
    CamObject->AddComponent<engine::CameraRig>()->defaultBlend = 1.5f;

    engine::GameObject* Rig = engine::GameObject::Create("CameraRig");
    Out.Start = engine::GameObject::Create("StartVCam", Rig)->AddComponent<engine::VirtualCamera>();
    Out.Start->priority = 20;
    Out.Start->fieldOfView = Layout.Camera.StartFieldOfView;
    Out.Follow = engine::GameObject::Create("MainVCam", Rig)->AddComponent<engine::VirtualCamera>();
    Out.Follow->priority = 10;
    Out.Follow->fieldOfView = Layout.Camera.FieldOfView;
    Out.Follow->damping = Layout.Camera.FollowDamping;
    // Explosions on screen shake the battle's view.
    Out.Follow->gameObject().AddComponent<Lumo::CinemachineShake>()->Cam = engine::MakeRef(Out.Cam);
    return Out;
}

void BuildObjectPool(engine::Camera* Cam, const std::filesystem::path& ContentDir) {
    // Built inactive so every description is listed before the pool initialises.
    engine::GameObject* PoolObject = engine::GameObject::Create("ObjectPool");
    PoolObject->SetActive(false);
    auto* Pool = PoolObject->AddComponent<Lumo::TheObjectPool>();
    Pool->Cam = engine::MakeRef(Cam);
    FighterTemplates::AddPools(*Pool);
    WeaponPoolObjects::AddPools(*Pool);
    EffectTemplates::AddPools(*Pool);
    PickupTemplates::AddPools(*Pool, ContentDir);
    PoolObject->SetActive(true);
}

CombatInitialization* BuildInitialization(const CameraObjects& Cams, CombatEnvironment* Env) {
    // The containers first: the initialisation finds them when it is created.
    engine::GameObject* InitObject = engine::GameObject::Create("CombatInitialization");
    engine::GameObject* Containers = engine::GameObject::Create("Containers", InitObject);
    for (const char* Name : {"Heroes", "Controllers", "AIAgents"}) {
        engine::GameObject::Create(Name, Containers);
    }
    auto* Init = InitObject->AddComponent<CombatInitialization>();
    Init->StartVCam = engine::MakeRef(Cams.Start);
    Init->MainVCam = engine::MakeRef(Cams.Follow);
    Init->Environment = engine::MakeRef(Env);
    return Init;
}

void BuildPostProcessing() {
    engine::GameObject* Go = engine::GameObject::Create("PostProcessing");
    auto* Volume = Go->AddComponent<engine::PostProcessVolume>();
    Volume->AddEffect(engine::PostProcessEffect::kVignette).active = false;
    Volume->AddEffect(engine::PostProcessEffect::kLensDistortion).active = false;
    Go->AddComponent<Lumo::PostProcessEffects>()->Volume = engine::MakeRef(Volume);
}

} // namespace

void BuildArenaScene(engine::Engine& engine, const std::string& arenaName) {
    const FArenaLayout Layout = LoadArenaLayout(engine.contentDir(), arenaName);
    const CameraObjects Cams = BuildCameraRig(Layout);
    BuildObjectPool(Cams.Cam, engine.contentDir());
    const FArenaObjects Arena = ArenaBuilder::Build(engine, arenaName, Layout);
    BuildInitialization(Cams, Arena.Environment);
    engine::GameObject::Create("EmojiController")->AddComponent<EmojiController>();
    BuildPostProcessing();

    // An arena may bring a sound list of its own; the others share the arenas' list.
    std::error_code ec;
    const bool own =
        std::filesystem::is_regular_file(Lumo::SceneAudio::ListPath(engine.contentDir(), arenaName), ec);
    Lumo::SceneAudio::AddToScene(own ? arenaName : "Arena");

    if (CombatUI* UI = BuildCombatUI(engine); UI && Arena.Area) {
        Arena.Area->DangerZoneAlert = UI->DangerZoneAlert;
    }
    // Last: the mode it loads finds the arena, the fighters' containers and the screen in place.
    engine::GameObject::Create("GameModeSelector")->AddComponent<GameModeSelector>();
}

} // namespace Orb
