// One battle frame of N fighters made from the game's templates, walking inside a walled arena
// (ray casts and wall slides every frame), aiming at each other every 0.5 s and ticking their guns,
// effects and visuals. Reported per fighter, so 10 and 100 fighters can be compared.

#include "bench/BenchScene.h"
#include "combat/actors/AIController.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/FighterTemplates.h"
#include "combat/actors/Health.h"
#include "combat/modes/CombatGameMode.h"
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

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using bench::kFrame;
using bench::SpawnBot;
using bench::WallsAround;

struct Battle {
    std::unique_ptr<engine::Engine> Eng;

    explicit Battle(int Fighters) {
        Orb::ConfigAssets::Reset();
        engine::EngineConfig Config;
        Config.headless = true;
        Config.seed = 7;
        Eng = std::make_unique<engine::Engine>(Config);
        engine::AddFrameSystems(*Eng);
        Orb::RegisterGame(*Eng);
        engine::GameObject::Create("Configs")->AddComponent<Orb::Configs>();
        auto* Mode = engine::GameObject::Create("Mode")->AddComponent<Orb::CombatGameMode>();
        // The referee's state only: it never begins play, the bench places the fighters itself.
        Mode->SetEnabled(false);
        Mode->CState.bRunning = true;
        engine::GameObject* CamObject = engine::GameObject::Create("Main Camera");
        CamObject->tag = engine::Camera::kMainTag;
        CamObject->AddComponent<engine::Camera>();

        const float Half = 6.f + std::sqrt(static_cast<float>(Fighters)) * 2.f;
        WallsAround(*Eng, Half);

        for (int i = 0; i < Fighters; ++i) {
            SpawnBot(*Eng, *Mode, i + 1, 0, Half); // all on team 0, as this bench has always had them
        }
        // Models loaded, first aims taken.
        for (int i = 0; i < 60; ++i) {
            Eng->Tick(kFrame);
        }
    }
};

void BM_FighterFrame(benchmark::State& State) {
    const int Fighters = static_cast<int>(State.range(0));
    engine::Log::SetPrinting(false);
    Battle B(Fighters);
    for (auto _ : State) {
        B.Eng->Tick(kFrame);
    }
    bench::ReportPerFighter(State, Fighters);
    engine::Log::SetPrinting(true);
}
BENCHMARK(BM_FighterFrame)->Arg(10)->Arg(100)->ArgNames({"fighters"})->Unit(benchmark::kMicrosecond);

} // namespace
