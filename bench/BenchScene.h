#pragma once
// Scene pieces the fighter benchmarks share: a template made ready and instantiated, an obstacle wall,
// the walls around a square arena, and a bot spawned into it.

#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/FighterTemplates.h"
#include "combat/actors/Health.h"
#include "combat/modes/CombatGameMode.h"
#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

#include <benchmark/benchmark.h>
#include <string>

namespace bench {

inline constexpr float kFrame = 1.f / 60.f;

inline engine::GameObject* Instantiate(engine::Engine& Eng, const std::string& Address) {
    auto& Loader = *Eng.GetSystem<engine::AssetLoader>();
    auto Handle = Loader.LoadAsync<engine::ObjectTemplate>(Address);
    while (!Handle.IsDone()) {
        Eng.Tick(kFrame);
    }
    engine::GameObject* Made = Loader.Instantiate(Handle);
    Loader.Release(Handle);
    return Made;
}

inline void Wall(engine::Engine& Eng, engine::Vec2 Center, engine::Vec2 Size) {
    engine::GameObject* W = engine::GameObject::Create("Wall");
    W->layer = engine::Physics2D::Of(Eng).layers().NameToLayer("Obstacle");
    W->transform().SetPosition({Center.x, Center.y, 0});
    W->transform().SetLocalScale({Size.x, Size.y, 1});
    W->AddComponent<engine::BoxCollider2D>();
}

// Items and the per-fighter time of a frame benchmark over Count fighters.
inline void ReportPerFighter(benchmark::State& State, int Count) {
    State.SetItemsProcessed(State.iterations() * Count);
    State.counters["per_fighter"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * Count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Walls closing the square [-Half, Half] on every side.
inline void WallsAround(engine::Engine& Eng, float Half) {
    Wall(Eng, {0, Half + 0.5f}, {2 * Half + 2, 1});
    Wall(Eng, {0, -Half - 0.5f}, {2 * Half + 2, 1});
    Wall(Eng, {Half + 0.5f, 0}, {1, 2 * Half + 2});
    Wall(Eng, {-Half - 0.5f, 0}, {1, 2 * Half + 2});
}

// A live bot of the base wolf form at a random place inside the square, already moving, listed by the
// referee's state.
inline Orb::CombatPawnController& SpawnBot(engine::Engine& Eng, Orb::CombatGameMode& Mode, int UID,
                                           int TeamID, float Half) {
    engine::Random& Rng = Eng.random();
    engine::GameObject* CtrObject = Instantiate(Eng, Orb::FighterTemplates::AIControllerAddress);
    engine::GameObject* PawnObject = Instantiate(Eng, Orb::FighterTemplates::PawnAddress);
    auto* Pawn = PawnObject->GetComponent<Orb::CombatPawn>();
    auto* Ctr = CtrObject->GetComponent<Orb::CombatPawnController>();
    Pawn->FCPlayer->UID = UID;
    Pawn->FCPlayer->TeamID = TeamID;
    Pawn->FCPlayer->CurrentEvoForm = *Orb::Configs::GetEvolutionConfig()->Get("WOLF_1");
    PawnObject->transform().SetPosition({Rng.Range(-Half + 1, Half - 1), Rng.Range(-Half + 1, Half - 1), 0});
    Ctr->BeginPlay(engine::MakeRef(Pawn));
    if (Pawn->Health->HP <= 0) {
        Pawn->Health->HP = Pawn->Health->MaxHP;
    }
    Ctr->bActive = true;
    Pawn->MoveComp->Move({Rng.Range(-1.f, 1.f), Rng.Range(-1.f, 1.f)});
    Mode.CState.AllControllers.push_back(engine::MakeRef(Ctr));
    Mode.CState.Pawns.push_back(engine::MakeRef(Pawn));
    return *Ctr;
}

} // namespace bench
