// Frame cost of fighters shooting: n fighters on a ring, each firing a bullet across it whenever its
// gun is ready; bullets fly swept against the hit circles and walls and go back to their pool.
// Reports the bullets in flight per frame beside the time.

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "services/TheObjectPool.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Pointers into components the engine's objects hold. The engine is declared before the list of
// shooters in the benchmark, so it outlives them.
struct Shooter {
    Orb::CombatFirePower* Power = nullptr;
    Orb::Health* HP = nullptr;
};

// Builds the whole scene by hand in a fresh engine with a fixed seed, runs it until bullets are
// streaming, then times single frames. The benchmark argument is the number of fighters.
void BM_FightersShooting(benchmark::State& state) {
    const int Count = static_cast<int>(state.range(0));
    engine::EngineConfig Config;
    Config.seed = 3;
    engine::Engine Eng(Config);
    engine::AddFrameSystems(Eng);
    engine::GameObject* Cam = Eng.CreateObject("Camera");
    Cam->tag = engine::Camera::kMainTag;
    Cam->AddComponent<engine::Camera>();

    auto* Registry = Eng.CreateObject("Configs")->AddComponent<Orb::Configs>();
    auto Catalogue = std::make_shared<Orb::ProjectilesSO>();
    // The name "Bullet" ties three places together: this projectile, the gun's BulletUID and the
    // PoolDict key looked up further down. Change one and the others must follow.
    Catalogue->AllProjectiles = {Orb::FProjectile{"Bullet", -1, 20, 30, 0, ""}};
    Registry->AllProjectiles = Catalogue;
    Orb::WeaponObjectsSO Looks;
    // Four bullets for each fighter: 40 for 10 fighters, 400 for 100.
    Looks.PoolSize = Count * 4;
    Eng.CreateObject("Pool")->AddComponent<Lumo::TheObjectPool>(
        Orb::WeaponPoolObjects::Pools(*Catalogue, Looks));

    engine::Physics2D& Physics = engine::Physics2D::Of(Eng);
    const int Movable = Physics.layers().NameToLayer("Movable");
    const int HealthLayer = Physics.layers().NameToLayer("Health");
    Orb::FGun Gun;
    Gun.ID = "PISTOL";
    Gun.Type = Orb::FGun::EType::RANGE;
    Gun.FireCooldown = 0.5f;
    Gun.Shots = {Orb::FShotData{.BulletUID = "Bullet"}};

    // The ring grows with the count: 10 fighters stand on a radius of 4.5, 100 on a radius of 27.
    const float Radius = 2.f + static_cast<float>(Count) * 0.25f;
    std::vector<Shooter> Shooters;
    std::vector<engine::GameObject*> Roots;
    for (int I = 0; I < Count; ++I) {
        const float A = 2 * std::numbers::pi_v<float> * static_cast<float>(I) / static_cast<float>(Count);
        engine::GameObject* Root = Eng.CreateObject("Pawn");
        Root->layer = Movable;
        Root->transform().SetPosition({Radius * std::cos(A), Radius * std::sin(A), 0});
        auto* Pawn = Root->AddComponent<Orb::CombatPawn>();
        auto* Move = Root->AddComponent<Orb::CombatMovement2D>();
        auto* Power = Root->AddComponent<Orb::CombatFirePower>();
        engine::GameObject* Hit = Eng.CreateObject("HP", Root);
        Hit->layer = HealthLayer;
        auto* Circle = Hit->AddComponent<engine::CircleCollider2D>();
        Circle->SetIsTrigger(true);
        auto* HP = Hit->AddComponent<Orb::Health>();
        // Numbered from 1, and each fighter gets a team of its own, so no two on the ring are
        // allies.
        Pawn->FCPlayer->UID = I + 1;
        Pawn->FCPlayer->TeamID = I + 1;
        Pawn->Health = engine::MakeRef(HP);
        Pawn->MoveComp = engine::MakeRef(Move);
        Pawn->FirePower = engine::MakeRef(Power);
        HP->Owner = engine::MakeRef(Pawn);
        // Enough health to take a great many hits, which keeps the number of shooters steady while
        // frames are timed.
        HP->MaxHP = 1000000;
        HP->Revive();
        // Comes after the pawn's references to its health, movement and fire power are filled in,
        // as the fire power is handed that pawn.
        Power->BeginPlay(engine::MakeRef(Pawn), {Gun}, {});
        Shooters.push_back({Power, HP});
        Roots.push_back(Root);
    }
    // A second pass, because a fighter's target may be created after it. Each tracks the one half
    // a ring ahead: with 10 fighters, number 7 tracks (7 + 5) % 10 = 2.
    for (int I = 0; I < Count; ++I) {
        auto* Move = Roots[static_cast<size_t>(I)]->GetComponent<Orb::CombatMovement2D>();
        Move->TrackMe = engine::MakeRef(Roots[static_cast<size_t>((I + Count / 2) % Count)]);
        Move->TrackEndTime = -1;
    }

    // One frame of play: ready guns fire their first shot entry, then the engine advances by a
    // sixtieth of a second.
    const auto Frame = [&] {
        for (const Shooter& S : Shooters) {
            if (S.Power->CanFire) {
                S.Power->Fire(0);
            }
        }
        Eng.Tick(1.f / 60.f);
    };
    for (int I = 0; I < 120; ++I) {
        Frame(); // reach a steady stream of bullets
    }
    const auto& InUse = Lumo::TheObjectPool::I()->PoolDict.at("Bullet")->ObjectsInUse;
    // InUse refers to the pool's own list, so each call counts the present state; empty entries
    // are passed over.
    const auto Flying = [&InUse] {
        int N = 0;
        for (const auto& P : InUse) {
            N += P ? 1 : 0;
        }
        return N;
    };
    double BulletFrames = 0;
    for (auto _ : state) {
        Frame();
        // Counting walks the whole list, so it is kept off the clock.
        state.PauseTiming();
        BulletFrames += Flying();
        state.ResumeTiming();
    }
    // Bullets in flight on an average frame, and the frame's time per bullet: the ring grows with the
    // count, so bullets fly longer and there are more of them per fighter at 100 than at 10.
    state.counters["bullets"] = BulletFrames / static_cast<double>(state.iterations());
    // Rate divides by the elapsed time and invert turns that over, giving seconds per bullet per
    // frame. For example, 1000 frames with 20 bullets each, taking 0.02 s in all, give 0.02 /
    // 20000 = 1 microsecond.
    state.counters["per_bullet"] =
        benchmark::Counter(BulletFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_FightersShooting)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
