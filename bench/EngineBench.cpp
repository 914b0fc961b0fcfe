// Frame cost of the object model: n components updated per frame, with a routine each.

#include "engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

// Times an engine tick over 100 or 1000 objects, each with a component that turns a little every
// update and a routine that wakes, bumps a counter shared by all routines and waits again.
class Spinner : public engine::Component {
public:
    void Update() override {
        transform().SetLocalEulerAngles(transform().LocalEulerAngles() + engine::Vec3{0, 0, 1.f});
    }
};

engine::Routine Ticker(int* counter) {
    for (;;) {
        ++*counter;
        // 0.1 s is about six frames, so a routine resumes on roughly one tick in six.
        co_await engine::WaitForSeconds(0.1);
    }
}

void BM_TickComponents(benchmark::State& state) {
    engine::Engine eng;
    int counter = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* s = eng.CreateObject("Spinner")->AddComponent<Spinner>();
        s->StartRoutine(Ticker(&counter));
    }
    for (auto _ : state) {
        eng.Tick(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickComponents)->Arg(100)->Arg(1000);

} // namespace
