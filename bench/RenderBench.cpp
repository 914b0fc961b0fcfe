// Cost of collecting the world draw list (sprites in view, half of them animated, some culled) and of
// simulating particles, per frame.

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawList.h"

#include <benchmark/benchmark.h>

namespace {

// Fills an engine with sprites or particle emitters plus a camera carrying the main tag, then
// measures per-frame work on them. The draw list benchmark ticks once and then times the
// collecting call alone, while the particle benchmark times whole engine ticks. All objects are
// created before timing starts.
engine::Camera* MainCamera(engine::Engine& eng) {
    engine::GameObject* g = eng.CreateObject("Main Camera");
    g->tag = engine::Camera::kMainTag;
    return g->AddComponent<engine::Camera>();
}

void BM_CollectWorldDrawList(benchmark::State& state) {
    engine::Engine eng;
    MainCamera(eng);
    const int64_t n = state.range(0);
    for (int64_t i = 0; i < n; ++i) {
        // 1000 sprites fill 25 rows, from y = -11 to 10.6; 100 sprites reach only the lowest
        // three, so the drawn share differs between the two sizes.
        engine::GameObject* g = eng.CreateObject("Sprite");
        // A 40 x 40 grid over about twice the view, so some are culled.
        g->transform().SetPosition(
            {static_cast<float>(i % 40) * 0.6f - 12, static_cast<float>(i / 40) * 0.9f - 11, 0});
        auto* s = g->AddComponent<engine::SpriteRenderer>();
        s->sprite = "art/pawn.svg";
        // Remainders of 3 and 7 give 21 mixed layer and order pairs, so sprites are not created in
        // sorting order.
        s->sortingLayer = static_cast<int>(i % 3);
        s->sortingOrder = static_cast<int>(i % 7);
        if (i % 2 == 0) {
            g->AddComponent<engine::Animator>();
        }
    }
    eng.Tick(1.f / 60.f);
    size_t drawn = 0;
    for (auto _ : state) {
        engine::WorldDrawList list = engine::CollectWorldDrawList(eng);
        drawn = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["drawn"] = static_cast<double>(drawn);
    // Counts all sprites, culled ones included; the drawn counter gives the rest of the picture.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CollectWorldDrawList)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SimulateParticles(benchmark::State& state) {
    engine::Engine eng;
    MainCamera(eng);
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* ps = eng.CreateObject("Sparks")->AddComponent<engine::ParticleSystem>();
        ps->rateOverTime = 60;
        ps->startLifetime = 1;
    }
    // 90 frames are 1.5 seconds, longer than the one-second lifetime, so births and deaths balance
    // before timing.
    eng.Run(90, 1.f / 60.f); // warm: about 60 live particles each
    for (auto _ : state) {
        eng.Tick(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 60);
}
BENCHMARK(BM_SimulateParticles)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
