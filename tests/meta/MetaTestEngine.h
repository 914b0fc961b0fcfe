#pragma once
// A headless engine over a fresh data folder that can be restarted on the same folder, so saved
// counters are read back as a new run would read them.

#include "engine/Engine.h"
#include "engine/time/Clock.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace metatest {

class MetaTestEngine {
public:
    MetaTestEngine() {
        static std::atomic<int> Counter{0};
        const auto* Info = testing::UnitTest::GetInstance()->current_test_info();
        Dir = std::filesystem::temp_directory_path() /
              ("orb-meta-" + std::string(Info ? Info->name() : "x") + "-" + std::to_string(::getpid()) + "-" +
               std::to_string(Counter++));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        Start();
    }
    ~MetaTestEngine() {
        Engine.reset();
        std::error_code Ignored;
        std::filesystem::remove_all(Dir, Ignored);
    }
    MetaTestEngine(const MetaTestEngine&) = delete;
    MetaTestEngine& operator=(const MetaTestEngine&) = delete;

    // A new run over the same saved data.
    void Restart() {
        Engine.reset();
        Start();
    }

    std::filesystem::path Dir;
    std::unique_ptr<engine::Engine> Engine;

private:
    void Start() {
        engine::EngineConfig Config;
        Config.dataDir = Dir;
        Config.seed = 1;
        Config.clock = std::make_shared<engine::ManualClock>();
        Engine = std::make_unique<engine::Engine>(Config);
    }
};

} // namespace metatest
