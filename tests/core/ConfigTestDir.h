#pragma once
// A throw-away content folder for config tests: write configs/<Name>.json, point an engine at it.

#include "core/ConfigAssets.h"
#include "engine/Engine.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace OrbTest {

inline engine::EngineConfig EngineConfigFor(const std::filesystem::path& ContentDir, uint64_t Seed = 1) {
    engine::EngineConfig Config;
    Config.contentDir = ContentDir;
    Config.seed = Seed;
    return Config;
}

class ConfigTestDir {
public:
    ConfigTestDir() {
        static std::atomic<int> Counter{0};
        const auto* Info = testing::UnitTest::GetInstance()->current_test_info();
        Root = std::filesystem::temp_directory_path() /
               ("orb-configs-" + std::to_string(getpid()) + "-" + std::to_string(Counter++) + "-" +
                (Info ? Info->name() : "x"));
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root / "configs");
        Orb::ConfigAssets::Reset();
    }
    ~ConfigTestDir() {
        Orb::ConfigAssets::Reset();
        std::error_code Ec;
        std::filesystem::remove_all(Root, Ec);
    }
    ConfigTestDir(const ConfigTestDir&) = delete;
    ConfigTestDir& operator=(const ConfigTestDir&) = delete;

    void Write(const std::string& Name, const std::string& Text) const {
        std::ofstream(Root / "configs" / (Name + ".json")) << Text;
    }

    std::filesystem::path Root;
};

} // namespace OrbTest
