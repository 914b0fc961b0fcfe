// Cost of the operations the game runs on discrete events: a scrambled record save and read, and a
// batched save of several records (what one end of battle does).

#include "core/Persistence.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "items/ItemStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

// Times saving and reading an item record against a real directory below the system's temp folder.
// Each benchmark empties a directory of its own, builds an engine whose config points there, and
// hands SampleStore records to Persistence inside the timed loop. The engine lives in an inner
// block, so it is destroyed before the directory is removed. Directory names differ per benchmark,
// so one never reads what another wrote.
std::filesystem::path BenchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("orb-bench-") + name);
    std::filesystem::remove_all(dir);
    return dir;
}

// Adds forms + 2 items: arguments 4 and 40 give 6 and 42. The index in the name keeps the forms
// distinct.
Lumo::ItemStore SampleStore(int forms) {
    Lumo::ItemStore store;
    store.Add(Lumo::Item("Resource", "SOFT", 1250, 0), true);
    store.Add(Lumo::Item("Resource", "HARD", 40, 0), true);
    for (int i = 0; i < forms; ++i) {
        store.Add(Lumo::Item("EvoForm", "FORM_" + std::to_string(i), 12, 3), true);
    }
    return store;
}

engine::EngineConfig OnDisk(const std::filesystem::path& dir) {
    engine::EngineConfig config;
    config.dataDir = dir;
    return config;
}

void BM_SaveEncryptedInventory(benchmark::State& state) {
    auto dir = BenchDir("save");
    // Set in each benchmark, so it also holds when a filter runs just one of them.
    engine::Log::SetPrinting(false);
    {
        engine::Engine eng(OnDisk(dir));
        Lumo::ItemStore store = SampleStore(static_cast<int>(state.range(0)));
        for (auto _ : state) {
            Lumo::Persistence::SaveEncrypted("Inventory", store);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveEncryptedInventory)->Arg(4)->Arg(40);

void BM_GetEncryptedInventory(benchmark::State& state) {
    auto dir = BenchDir("load");
    engine::Log::SetPrinting(false);
    {
        engine::Engine eng(OnDisk(dir));
        // Saved once before the loop, so only reads are timed.
        Lumo::Persistence::SaveEncrypted("Inventory", SampleStore(static_cast<int>(state.range(0))));
        for (auto _ : state) {
            benchmark::DoNotOptimize(Lumo::Persistence::GetEncrypted("Inventory", Lumo::ItemStore{}));
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GetEncryptedInventory)->Arg(4)->Arg(40);

void BM_BatchedSaveOfFiveRecords(benchmark::State& state) {
    auto dir = BenchDir("batch");
    engine::Log::SetPrinting(false);
    {
        engine::Engine eng(OnDisk(dir));
        Lumo::ItemStore store = SampleStore(8);
        for (auto _ : state) {
            // Lives for one iteration, so the work its destructor does is inside the measured
            // time.
            engine::PrefsStore::Batch batch(eng.prefs());
            for (const char* key :
                 {"UserData", "Inventory", "LootBoxesKey", "ZovodTasks", "League_Progress"}) {
                Lumo::Persistence::SaveEncrypted(key, store);
            }
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BatchedSaveOfFiveRecords);

} // namespace
