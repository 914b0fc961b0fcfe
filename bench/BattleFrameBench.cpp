// Whole battle frames with the game's templates and content:
// - BM_ArmedFighterFrame: N bots in a walled arena, each with a pistol on automatic fire and a few
//   running effects (a ticking regeneration, a speed and a damage multiplier), moving, aiming, firing,
//   hitting and ticking; reported per fighter, at 10 and 100.
// - BM_OrbFloorFrame: 10 fighters walking over a floor of N experience orbs (0 and 400). Orbs are
//   static sensors with no per-frame work, so 400 of them should cost next to nothing.

#include "bench/BenchScene.h"
#include "combat/actors/AIController.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/EffectTemplates.h"
#include "combat/actors/FighterTemplates.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/PickupTemplates.h"
#include "combat/modes/XPPickup.h"
#include "combat/modes/XPPickupRespawnHelper.h"
#include "core/ConfigAssets.h"
#include "core/Configs.h"
#include "core/game/GameBoot.h"
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "services/TheObjectPool.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Instantiate;
using bench::kFrame;
using bench::SpawnBot;
using bench::WallsAround;

struct Arena {
    std::unique_ptr<engine::Engine> Eng;
    Orb::CombatGameMode* Mode = nullptr;
    float Half = 0;
    std::vector<Orb::CombatPawnController*> Fighters;

    explicit Arena(float HalfSize) : Half(HalfSize) {
        Orb::ConfigAssets::Reset();
        engine::EngineConfig Config;
        Config.headless = true;
        Config.seed = 7;
        Eng = std::make_unique<engine::Engine>(Config);
        engine::AddFrameSystems(*Eng);
        Orb::RegisterGame(*Eng);
        engine::GameObject::Create("Configs")->AddComponent<Orb::Configs>();
        Mode = engine::GameObject::Create("Mode")->AddComponent<Orb::CombatGameMode>();
        Mode->SetEnabled(false); // the referee's state only: it never begins play
        Mode->CState.bRunning = true;
        engine::GameObject* CamObject = engine::GameObject::Create("Main Camera");
        CamObject->tag = engine::Camera::kMainTag;
        auto* Cam = CamObject->AddComponent<engine::Camera>();

        auto* Pool = engine::GameObject::Create("Pool")->AddComponent<Lumo::TheObjectPool>();
        Pool->Cam = engine::MakeRef(Cam);
        Orb::FighterTemplates::AddPools(*Pool);
        Orb::EffectTemplates::AddPools(*Pool);
        Orb::WeaponPoolObjects::AddPools(*Pool);
        Orb::PickupTemplates::AddPools(*Pool, Eng->contentDir());
        for (const Lumo::Pool& Description : std::vector<Lumo::Pool>(Pool->Pools)) {
            Pool->RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
        }

        WallsAround(*Eng, Half);
    }

    Orb::CombatPawnController& AddBot(int UID) {
        Orb::CombatPawnController& Ctr = SpawnBot(*Eng, *Mode, UID, UID, Half);
        Fighters.push_back(&Ctr);
        return Ctr;
    }

    void Run(int Frames) {
        for (int i = 0; i < Frames; ++i) {
            Eng->Tick(kFrame);
        }
    }
};

void BM_ArmedFighterFrame(benchmark::State& State) {
    const int Count = static_cast<int>(State.range(0));
    engine::Log::SetPrinting(false);
    Arena A(6.f + std::sqrt(static_cast<float>(Count)) * 2.f);
    const std::optional<Orb::FGun> Pistol = Orb::Configs::GetGunData("PISTOL");
    for (int i = 0; i < Count; ++i) {
        Orb::CombatPawnController& Ctr = A.AddBot(i + 1);
        Orb::CombatPawn& Pawn = *Ctr.Pawn;
        // Nobody dies during the run: the frame stays a frame of fighting.
        Pawn.Health->MaxHP = 1000000;
        Pawn.Health->HP = Pawn.Health->MaxHP;
        if (Pistol) {
            Pawn.FirePower->BeginPlay(engine::MakeRef(&Pawn), {*Pistol}, {});
        }
        Ctr.bAutoFire = true;
        for (const char* Effect : {"Regeneration", "SpeedUp", "Berserk"}) {
            Ctr.ApplyEffect(std::string(Effect));
        }
    }
    A.Run(120); // models loaded, aims taken, a steady stream of bullets
    for (auto _ : State) {
        A.Eng->Tick(kFrame);
    }
    bench::ReportPerFighter(State, Count);
    engine::Log::SetPrinting(true);
}
BENCHMARK(BM_ArmedFighterFrame)->Arg(10)->Arg(100)->ArgNames({"fighters"})->Unit(benchmark::kMicrosecond);

void BM_OrbFloorFrame(benchmark::State& State) {
    const int Orbs = static_cast<int>(State.range(0));
    engine::Log::SetPrinting(false);
    Arena A(20.f);
    engine::GameObject* Container = engine::GameObject::Create("Experience");
    engine::Random& Rng = A.Eng->random();
    std::vector<Orb::XPPickup*> Placed;
    std::vector<engine::Connection> Listening;
    // Collected orbs come back as in a battle (without a mesh they return where they were).
    auto* Respawner = engine::GameObject::Create("Respawner")->AddComponent<Orb::XPPickupRespawnHelper>();
    Respawner->BeginPlay({});
    for (int i = 0; i < Orbs; ++i) {
        engine::GameObject* Orb = Instantiate(*A.Eng, Orb::PickupTemplates::XPPickupAddress);
        Orb->transform().SetParent(Container, false);
        Orb->transform().SetPosition({Rng.Range(-19.f, 19.f), Rng.Range(-19.f, 19.f), 0});
        Placed.push_back(Orb->GetComponent<Orb::XPPickup>());
        Listening.push_back(Placed.back()->EventOnPickup.Add(
            [Respawner](engine::Ref<Orb::PickupItem> Item) { Respawner->OnXPPickup(Item); }));
    }
    for (int i = 0; i < 10; ++i) {
        A.AddBot(i + 1).bAutoFire = false;
    }
    A.Run(60);
    for (auto _ : State) {
        A.Eng->Tick(kFrame);
    }
    int Left = 0;
    for (const Orb::XPPickup* Orb : Placed) {
        Left += Orb->gameObject().ActiveSelf() ? 1 : 0;
    }
    State.counters["orbs_left"] = Left;
    engine::Log::SetPrinting(true);
}
BENCHMARK(BM_OrbFloorFrame)->Arg(0)->Arg(400)->ArgNames({"orbs"})->Unit(benchmark::kMicrosecond);

} // namespace
