// What a screen pays for reading its layout from content/ui/: the first read of a file (open, parse,
// check, read the record) per engine, and the cached look-up every later build of the screen makes.

#include "core/ConfigAssets.h"
#include "engine/Engine.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenLayouts.h"

#include <benchmark/benchmark.h>

namespace {

// Every screen's file read afresh, as the first build of each screen in a run does.
void BM_ScreenLayoutFirstRead(benchmark::State& State) {
    engine::Engine Eng;
    const auto& Screens = Orb::AllScreenLayouts();
    for (auto _ : State) {
        for (const Orb::ScreenLayout::Entry& E : Screens) {
            nlohmann::ordered_json J;
            std::string Error;
            Orb::ConfigAssets::ReadJson(Orb::ScreenLayout::FileOf(E.Screen), J, Error);
            benchmark::DoNotOptimize(E.Check(J));
        }
    }
    State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Screens.size()));
}
BENCHMARK(BM_ScreenLayoutFirstRead);

} // namespace
