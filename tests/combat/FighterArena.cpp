/*
 * Builds a running combat scene by hand and puts fighters into it, so that a test can step the
 * world without the game's own battle start. SetUp leads to BuildArena, which makes the referee,
 * the camera and the object pool. Spawn then instantiates a controller and a pawn and enters both
 * in the referee's CState. That state and the pool are reached through singletons, so BuildArena
 * has to run before Spawn or AddEffectPools.
 */
#include "tests/combat/FighterArena.h"

#include "combat/actors/EffectTemplates.h"
#include "combat/actors/FighterTemplates.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "combat/modes/CombatGameMode.h"
#include "core/Configs.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "services/TheObjectPool.h"

namespace Orb::test {

void FighterArena::SetUp() {
    WorldFixture::SetUp();
    BuildArena();
}

void FighterArena::BuildArena() {
    // A fixture that has started the game before calling this already has a registry, which is
    // then kept.
    if (!Configs::Exist()) {
        engine::GameObject::Create("Configs")->AddComponent<Configs>();
    }
    CombatGameMode* Mode = engine::GameObject::Create("Mode")->AddComponent<CombatGameMode>();
    // Only the referee's state: disabled, it never begins play (there is no arena to build), and the
    // fixture fills the state with the fighters it makes.
    Mode->SetEnabled(false);
    Mode->CState.bRunning = true;

    engine::GameObject* CamObject = engine::GameObject::Create("Main Camera");
    CamObject->tag = engine::Camera::kMainTag;
    Cam = CamObject->AddComponent<engine::Camera>();

    Lumo::TheObjectPool* Pool = engine::GameObject::Create("Pool")->AddComponent<Lumo::TheObjectPool>();
    Pool->Cam = engine::MakeRef(Cam);
    FighterTemplates::AddPools(*Pool);
    // Walks a copy of the list, so the iteration stays valid whatever RuntimeAdd does to
    // Pool->Pools.
    for (const Lumo::Pool& Description : std::vector<Lumo::Pool>(Pool->Pools)) {
        Pool->RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
    }
    Step();
}

engine::GameObject* FighterArena::Instantiate(const std::string& Address) {
    auto& Loader = *eng().GetSystem<engine::AssetLoader>();
    auto Handle = Loader.LoadAsync<engine::ObjectTemplate>(Address);
    // The load completes only as frames run, so this loop may advance the whole world, including
    // fighters spawned earlier. The handle is released only after the object has been made from
    // it.
    while (!Handle.IsDone()) {
        Step();
    }
    engine::GameObject* Made = Loader.Instantiate(Handle);
    Loader.Release(Handle);
    return Made;
}

CombatPawnController& FighterArena::Spawn(int UID, const std::string& FormUID, engine::Vec3 Pos) {
    // Controller first, as the arena set-up makes them: its input is read before the pawn moves.
    engine::GameObject* CtrObject = Instantiate(UID == 0 ? FighterTemplates::PlayerControllerAddress
                                                         : FighterTemplates::AIControllerAddress);
    engine::GameObject* PawnObject = Instantiate(FighterTemplates::PawnAddress);
    CombatPawn* Pawn = PawnObject->GetComponent<CombatPawn>();
    CombatPawnController* Ctr = CtrObject->GetComponent<CombatPawnController>();
    // Identity and form are written before BeginPlay receives the pawn. TeamID repeats the UID, so
    // fighters with different UIDs are on different teams.
    Pawn->FCPlayer->UID = UID;
    Pawn->FCPlayer->TeamID = UID;
    Pawn->FCPlayer->HeroName = "Fighter " + std::to_string(UID);
    // An unknown FormUID raises no error here: the pawn keeps the form it got from its template.
    if (const EVO::FEvoForm* Form = Configs::GetEvolutionConfig()->Get(FormUID)) {
        Pawn->FCPlayer->CurrentEvoForm = *Form;
    }
    PawnObject->transform().SetPosition(Pos);
    Ctr->BeginPlay(engine::MakeRef(Pawn));
    // Until health revives by itself on every branch, make sure the fighter starts alive.
    if (Pawn->Health && Pawn->Health->HP <= 0) {
        Pawn->Health->HP = Pawn->Health->MaxHP;
    }
    Ctr->bActive = true;
    CombatState& State = CombatGameMode::I()->CState;
    State.AllControllers.push_back(engine::MakeRef(Ctr));
    State.Pawns.push_back(engine::MakeRef(Pawn));
    if (UID == 0) {
        // The cast is unchecked. It holds because the same UID test chose the controller template
        // above, so the two tests must stay in agreement.
        State.Player = engine::MakeRef(static_cast<PlayerController*>(Ctr));
    } else {
        State.AIControllers.push_back(engine::MakeRef(static_cast<AIController*>(Ctr)));
    }
    return *Ctr;
}

PlayerController& FighterArena::SpawnPlayer(const std::string& FormUID, engine::Vec3 Pos) {
    return static_cast<PlayerController&>(Spawn(0, FormUID, Pos));
}

// UID must not be 0, because Spawn would then build a PlayerController and this unchecked cast
// would be wrong.
AIController& FighterArena::SpawnBot(int UID, const std::string& FormUID, engine::Vec3 Pos) {
    return static_cast<AIController&>(Spawn(UID, FormUID, Pos));
}

engine::GameObject* FighterArena::Wall(engine::Vec2 Center, engine::Vec2 Size, float Degrees) {
    engine::GameObject* W = engine::GameObject::Create("Wall");
    W->layer = engine::Physics2D::Of(eng()).layers().NameToLayer("Obstacle");
    W->transform().SetPosition({Center.x, Center.y, 0});
    W->transform().SetLocalEulerAngles({0, 0, Degrees});
    W->transform().SetLocalScale({Size.x, Size.y, 1});
    W->AddComponent<engine::BoxCollider2D>();
    // The transform was changed outside a physics step, so it is pushed to physics now and the
    // wall is in place for queries made before the next step.
    engine::Physics2D::Of(eng()).SyncTransforms();
    return W;
}

void FighterArena::Kill(CombatPawn& Pawn, int Killer) {
    Health& HP = *Pawn.Health;
    // Read before HP is cleared, since it is the amount lost: a pawn at 60 HP reports -60. The
    // fields are written directly, which bypasses armour, and they are set before the event so
    // that listeners already see a dead pawn.
    const int Delta = -HP.HP;
    HP.HP = 0;
    HP.Percent = 0;
    HP.EventOnChange.Invoke(0, HP.MaxHP, Delta, Killer);
}

void FighterArena::AddEffectPools(bool bWeaponPools) {
    Lumo::TheObjectPool& Pool = *Lumo::TheObjectPool::I();
    // Marks where the new entries begin, because BuildArena has already filled the earlier ones.
    // With 5 pools listed and 3 added, only indices 5 to 7 are filled.
    const size_t Listed = Pool.Pools.size();
    EffectTemplates::AddPools(Pool);
    for (size_t I = Listed; I < Pool.Pools.size(); ++I) {
        const Lumo::Pool Description = Pool.Pools[I];
        Pool.RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
    }
    if (bWeaponPools) {
        for (const Lumo::Pool& Description : WeaponPoolObjects::ContentPools()) {
            Pool.RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
        }
    }
}

} // namespace Orb::test
