/*
 * Builds the fighters one after another in a coroutine that spans frames. InitializePlease stores
 * the arena and starts InitializationRoutine, which waits for the arena's own start and then
 * awaits FighterRoutine for each entry of the start data. Finished controllers gather in one list,
 * which goes to the listeners before the camera priorities change. A fighter whose controller or
 * pawn cannot be loaded or made is logged and left out, so the list can be shorter than the start
 * data. Scene objects may vanish during a wait, so they are held through Ref and looked up again
 * afterwards.
 */
#include "combat/modes/CombatInitialization.h"

#include "combat/actors/AIAgent.h"
#include "combat/actors/AIController.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/UserPilot.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "meta/Evolution.h"

#include <memory>

namespace Orb {

namespace {

// Looks at direct children only and returns the first match. A null parent gives null, so a
// missing "Containers" object simply makes the searches below it come back empty.
engine::GameObject* ChildNamed(const engine::GameObject* Parent, const char* Name) {
    if (!Parent) {
        return nullptr;
    }
    for (engine::GameObject* Child : Parent->transform().Children()) {
        if (Child->Name() == Name) {
            return Child;
        }
    }
    return nullptr;
}

// Waits for a template load; the handle is released by the caller.
engine::Routine WaitForLoad(const engine::AssetHandle<engine::ObjectTemplate>& Handle) {
    // Done does not mean loaded: a failed load also ends the wait, so callers test Succeeded()
    // next. The handle is a reference and must stay alive in the awaiting routine.
    while (!Handle.IsDone()) {
        co_await engine::NextFrame();
    }
}

std::string FighterLabel(const FCombatPlayer& Player) {
    return "fighter " + std::to_string(Player.UID) + " (" + Player.HeroName + ")";
}

} // namespace

void CombatInitialization::Awake() {
    FindContainers();
}

void CombatInitialization::FindContainers() {
    engine::GameObject* Containers = ChildNamed(&gameObject(), ContainersName);
    // Only empty references are filled, so containers assigned beforehand are kept and the lookup
    // can be repeated.
    if (!HeroesContainer) {
        HeroesContainer = engine::MakeRef(ChildNamed(Containers, HeroesName));
    }
    if (!ControllerContainer) {
        ControllerContainer = engine::MakeRef(ChildNamed(Containers, ControllersName));
    }
    if (!AIAgentsContainer) {
        AIAgentsContainer = engine::MakeRef(ChildNamed(Containers, AIAgentsName));
    }
}

void CombatInitialization::InitializePlease(const CombatStartData& StartData,
                                            engine::Ref<CombatEnvironment> Env) {
    if (bInitializing) {
        engine::Log::Error("The fighters are already being built", gameObject().Name());
        return;
    }
    Environment = Env;
    // A scene may add the containers after this component; look again for any still missing.
    FindContainers();
    // A missing container is reported but does not stop the build; its objects are then
    // instantiated with a null parent.
    for (const auto& [Name, Found] :
         {std::pair{HeroesName, HeroesContainer.Get()}, std::pair{ControllersName, ControllerContainer.Get()},
          std::pair{AIAgentsName, AIAgentsContainer.Get()}}) {
        if (!Found) {
            engine::Log::Error(std::string("No \"") + ContainersName + "/" + Name +
                                   "\" under the combat initialisation: those objects go to the scene root",
                               gameObject().Name());
        }
    }
    bInitializing = true;
    StartRoutine(InitializationRoutine(StartData));
}

// Takes the start data by value because the routine runs on after InitializePlease has returned
// and the caller's object may be gone.
engine::Routine CombatInitialization::InitializationRoutine(CombatStartData StartData) {
    if (CombatEnvironment* Env = Environment.Get()) {
        co_await Env->BeginPlayCoroutine();
        // The arena is fetched again because the wait above spans frames. With 10 fighters and 8
        // points the warning reads "10 fighters share 8 points" and the build goes on; an arena
        // with no points at all gives no warning here.
        if (CombatEnvironment* Arena = Environment.Get();
            Arena && !Arena->SpawnPoints.empty() && Arena->SpawnPoints.size() < StartData.Players.size()) {
            engine::Log::Warning(
                "More fighters than spawn points: " + std::to_string(StartData.Players.size()) +
                    " fighters share " + std::to_string(Arena->SpawnPoints.size()) + " points",
                gameObject().Name());
        }
    } else {
        engine::Log::Error("No arena environment: fighters start at the origin", gameObject().Name());
    }
    // This wait also happens without an arena, so listeners are not called from inside
    // InitializePlease.
    co_await engine::NextFrame();
    std::vector<engine::Ref<CombatPawnController>> Controllers;
    for (size_t Index = 0; Index < StartData.Players.size(); ++Index) {
        // The first entry is the user's fighter. Awaiting each one keeps the start-data order, but
        // a skipped fighter shifts the rest: if the second of three fails, the third ends up at
        // index 1.
        co_await FighterRoutine(StartData.Players[Index], Index == 0, Controllers);
    }
    // Cleared before the event, so listeners already see IsInitializing() as false and may request
    // another build.
    bInitializing = false;
    EventOnInitComplete.Invoke(Controllers);
    if (StartVCam) {
        StartVCam->priority = StartCamPriorityAfterInit;
    }
    if (MainVCam) {
        MainVCam->priority = MainCamPriorityAfterInit;
    }
}

// Every early exit releases the handles held so far and leaves Out untouched. Out refers to the
// list in the awaiting routine, which stays suspended meanwhile.
engine::Routine CombatInitialization::FighterRoutine(FCombatPlayer Player, bool bUser,
                                                     std::vector<engine::Ref<CombatPawnController>>& Out) {
    engine::AssetLoader* Loader = engine().GetSystem<engine::AssetLoader>();
    if (!Loader) {
        engine::Log::Error("No asset loader: " + FighterLabel(Player) + " is left out", gameObject().Name());
        co_return;
    }
    // The bots' brain drives every bot, and the user's fighter too when the balance lab asks for it.
    const bool bBotBrain = !bUser || UserPilot::BotDrivesUser();
    const std::string& ControllerAddress = bBotBrain ? AIControllerTemplate : PlayerControllerTemplate;
    const auto ControllerHandle = Loader->LoadAsync<engine::ObjectTemplate>(ControllerAddress);
    co_await WaitForLoad(ControllerHandle);
    if (!ControllerHandle.Succeeded()) {
        engine::Log::Error("Unable to load " + ControllerAddress + ": " + FighterLabel(Player) +
                               " is left out",
                           gameObject().Name());
        Loader->Release(ControllerHandle);
        co_return;
    }
    const auto PawnHandle = Loader->LoadAsync<engine::ObjectTemplate>(PawnTemplate);
    co_await WaitForLoad(PawnHandle);
    if (!PawnHandle.Succeeded()) {
        engine::Log::Error("Unable to load " + PawnTemplate + ": " + FighterLabel(Player) + " is left out",
                           gameObject().Name());
        Loader->Release(ControllerHandle);
        Loader->Release(PawnHandle);
        co_return;
    }

    engine::GameObject* ControllerObject = Loader->Instantiate(ControllerHandle, ControllerContainer.Get());
    engine::GameObject* PawnObject = Loader->Instantiate(PawnHandle, HeroesContainer.Get());
    // Each instance keeps its own reference on its template.
    Loader->Release(ControllerHandle);
    Loader->Release(PawnHandle);
    CombatPawnController* Controller =
        ControllerObject ? ControllerObject->GetComponent<CombatPawnController>() : nullptr;
    CombatPawn* Pawn = PawnObject ? PawnObject->GetComponent<CombatPawn>() : nullptr;
    // One half is useless without the other, so whichever object was made is destroyed rather than
    // left in its container.
    if (!Controller || !Pawn) {
        engine::Log::Error("The templates of " + FighterLabel(Player) +
                               " made no controller or pawn: left out",
                           gameObject().Name());
        for (engine::GameObject* Made : {ControllerObject, PawnObject}) {
            if (Made) {
                engine::GameObject::Destroy(Made);
            }
        }
        co_return;
    }
    const engine::Ref<CombatPawnController> ControllerRef = engine::MakeRef(Controller);
    const engine::Ref<CombatPawn> PawnRef = engine::MakeRef(Pawn);
    // The pawn gets its own copy, so later changes to it do not reach the start data.
    Pawn->FCPlayer = std::make_shared<FCombatPlayer>(Player);

    if (bBotBrain) {
        const auto AgentHandle = Loader->LoadAsync<engine::ObjectTemplate>(AIAgentTemplate);
        co_await WaitForLoad(AgentHandle);
        // The wait spans frames: the fighter may be gone with its scene.
        if (!ControllerRef || !PawnRef) {
            Loader->Release(AgentHandle);
            co_return;
        }
        // A failed agent load is not fatal: the fighter stays in the battle and only the warning
        // below is logged.
        engine::GameObject* AgentObject =
            AgentHandle.Succeeded() ? Loader->Instantiate(AgentHandle, AIAgentsContainer.Get()) : nullptr;
        Loader->Release(AgentHandle);
        AIAgent* Agent = AgentObject ? AgentObject->GetComponent<AIAgent>() : nullptr;
        if (engine::Ref<AIController> Bot = ControllerRef.As<AIController>(); Bot && Agent) {
            Bot->InitAI(engine::MakeRef(Agent));
        } else {
            engine::Log::Warning(FighterLabel(Player) + " fights without a navigation agent",
                                 gameObject().Name());
        }
    }
    // Tests bUser, not bBotBrain, so the cameras follow the user's fighter even when the bot brain
    // drives it.
    if (bUser) {
        for (engine::VirtualCamera* VCam : {StartVCam.Get(), MainVCam.Get()}) {
            if (VCam) {
                VCam->follow = engine::MakeRef(PawnObject);
                VCam->lookAt = engine::MakeRef(PawnObject);
            }
        }
    }

    // Holds at most one gun, the one for the fighter's form. Without gun data the list stays empty
    // and the set-up continues.
    std::vector<FGun> Guns;
    if (std::optional<FGun> Gun = EVO::Evolution::GetGunDataForEvoForm(Player.Form())) {
        Guns.push_back(*Gun);
    } else {
        engine::Log::Warning(FighterLabel(Player) + " has no gun", gameObject().Name());
    }
    if (Pawn->FirePower) {
        Pawn->FirePower->BeginPlay(PawnRef, Guns, {});
    }
    Controller->BeginPlay(PawnRef);
    // Placement comes after BeginPlay has given the controller its pawn. Without an arena or a
    // point, no position is set here.
    if (CombatEnvironment* Env = Environment.Get()) {
        if (engine::GameObject* Point = Env->GetSpawnPoint()) {
            Controller->SetPawnPos(Point->transform().Position());
        }
    }
    // Added last, so a listed controller has been through the whole set-up.
    Out.push_back(ControllerRef);
}

} // namespace Orb
