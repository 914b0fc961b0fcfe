// The object model at a battle's scale: churn (objects created and destroyed every frame among many
// that live on), type lookups among thousands of objects, and scene unload.

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

class Orb : public engine::Component {};
class Projectile : public engine::Component {};
class Rare : public engine::Component {};

constexpr float kFrame = 1.f / 60.f;

// live objects stay; churn objects are created and destroyed (deferred) every frame.
void BM_Churn(benchmark::State& state) {
    const int64_t live = state.range(0);
    const int64_t churn = state.range(1);
    engine::Engine eng;
    for (int64_t i = 0; i < live; ++i) {
        eng.CreateObject("Orb")->AddComponent<Orb>();
    }
    std::vector<engine::GameObject*> made;
    made.reserve(static_cast<size_t>(churn));
    for (auto _ : state) {
        made.clear();
        for (int64_t i = 0; i < churn; ++i) {
            engine::GameObject* g = eng.CreateObject("Shot");
            g->AddComponent<Projectile>();
            made.push_back(g);
        }
        for (engine::GameObject* g : made) {
            eng.Destroy(g);
        }
        eng.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * churn);
}
BENCHMARK(BM_Churn)
    ->Args({2000, 400})
    ->Args({20000, 400})
    ->ArgNames({"live", "churn"})
    ->Unit(benchmark::kMicrosecond);

// Destroying the churn objects only (created outside the timing): the cost must not follow `live`.
void BM_DeferredDestroy(benchmark::State& state) {
    const int64_t live = state.range(0);
    const int64_t churn = state.range(1);
    engine::Engine eng;
    for (int64_t i = 0; i < live; ++i) {
        eng.CreateObject("Orb")->AddComponent<Orb>();
    }
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        state.PauseTiming();
        made.clear();
        for (int64_t i = 0; i < churn; ++i) {
            engine::GameObject* g = eng.CreateObject("Shot");
            g->AddComponent<Projectile>();
            made.push_back(g);
        }
        state.ResumeTiming();
        for (engine::GameObject* g : made) {
            eng.Destroy(g);
        }
        eng.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * churn);
}
BENCHMARK(BM_DeferredDestroy)
    ->Args({2000, 400})
    ->Args({20000, 400})
    ->ArgNames({"live", "churn"})
    ->Unit(benchmark::kMicrosecond);

// FindObjectOfType of a type that only the last of n objects carries.
void BM_FindObjectOfType(benchmark::State& state) {
    engine::Engine eng;
    for (int64_t i = 0; i < state.range(0); ++i) {
        eng.CreateObject("Orb")->AddComponent<Orb>();
    }
    eng.CreateObject("Rare")->AddComponent<Rare>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng.FindObjectOfType<Rare>());
    }
}
BENCHMARK(BM_FindObjectOfType)->Arg(5000)->Arg(50000)->Unit(benchmark::kNanosecond);

// The registry of one type (40 projectiles) among n other objects.
void BM_ObjectsOfType(benchmark::State& state) {
    engine::Engine eng;
    for (int64_t i = 0; i < state.range(0); ++i) {
        eng.CreateObject("Orb")->AddComponent<Orb>();
        if (i % 125 == 0) {
            eng.CreateObject("Shot")->AddComponent<Projectile>();
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng.ObjectsOfType<Projectile>());
    }
}
BENCHMARK(BM_ObjectsOfType)->Arg(5000)->Unit(benchmark::kNanosecond);

struct PhysicsLike final : engine::EngineSystem {};
struct NavLike final : engine::EngineSystem {};
struct TweensLike final : engine::EngineSystem {};

void BM_GetSystem(benchmark::State& state) {
    engine::Engine eng;
    eng.AddSystem<PhysicsLike>();
    eng.AddSystem<NavLike>();
    eng.AddSystem<TweensLike>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng.GetSystem<TweensLike>());
    }
}
BENCHMARK(BM_GetSystem)->Unit(benchmark::kNanosecond);

// Reading the world position of objects four levels deep, the parents unchanged.
void BM_DeepPosition(benchmark::State& state) {
    engine::Engine eng;
    engine::GameObject* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
        parent = eng.CreateObject("Level", parent);
        parent->transform().SetLocalEulerAngles({0, 0, 30});
    }
    std::vector<engine::GameObject*> leaves;
    for (int i = 0; i < 1000; ++i) {
        leaves.push_back(eng.CreateObject("Leaf", parent));
        leaves.back()->transform().SetLocalPosition({1, 2, 0});
    }
    for (auto _ : state) {
        float sum = 0;
        for (engine::GameObject* g : leaves) {
            sum += g->transform().Position().x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DeepPosition)->Unit(benchmark::kMicrosecond);

// Unloading a scene of n objects (two levels: a root per ten objects).
void BM_SceneUnload(benchmark::State& state) {
    const int64_t n = state.range(0);
    engine::Engine eng;
    eng.scenes().Register("Arena", [n](engine::Engine& e) {
        engine::GameObject* root = nullptr;
        for (int64_t i = 0; i < n; ++i) {
            if (i % 10 == 0) {
                root = e.CreateObject("Group");
            }
            e.CreateObject("Orb", root)->AddComponent<Orb>();
        }
    });
    eng.scenes().Register("Empty", [](engine::Engine&) {});
    for (auto _ : state) {
        state.PauseTiming();
        eng.scenes().LoadScene("Arena");
        eng.Tick(kFrame);
        eng.scenes().LoadScene("Empty");
        state.ResumeTiming();
        eng.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SceneUnload)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
