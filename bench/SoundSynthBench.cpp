// Cost of rendering sound recipes at load: one short effect, one music loop, and every shipped recipe
// (what a run renders once, the first time each scene's list is read).

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Times turning sound recipes into samples, for one small effect built in code and for the whole
// set of JSON recipes in the content folder. The files are read and parsed before the timed loop,
// so disk access is not measured. A recipe that fails to parse is left out silently, so compare
// the recipes counter with the number of files.
std::vector<engine::SoundRecipe> ShippedRecipes() {
    std::vector<engine::SoundRecipe> out;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ORB_CONTENT_DIR) / "sounds")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        if (auto r = engine::ParseSoundRecipe(text.str(), error)) {
            out.push_back(*r);
        }
    }
    return out;
}

void BM_RenderShortEffect(benchmark::State& state) {
    // Fields not set here keep the recipe's defaults.
    engine::SfxRecipe r;
    r.sustain = 0.05;
    r.decay = 0.15;
    r.slide = 2;
    r.lowPass = 3000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::RenderSfx(r));
    }
}
BENCHMARK(BM_RenderShortEffect)->Unit(benchmark::kMicrosecond);

void BM_RenderEveryShippedRecipe(benchmark::State& state) {
    const std::vector<engine::SoundRecipe> recipes = ShippedRecipes();
    size_t samples = 0;
    for (auto _ : state) {
        // Reset on each pass, so the total is that of one pass and not of all iterations.
        samples = 0;
        for (const auto& r : recipes) {
            samples += engine::RenderSound(r).samples.size();
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["recipes"] = double(recipes.size());
    // Total samples over samples per second: the length of one pass through the set.
    state.counters["seconds_of_sound"] = double(samples) / engine::kSynthSampleRate;
}
BENCHMARK(BM_RenderEveryShippedRecipe)->Unit(benchmark::kMillisecond);

} // namespace
