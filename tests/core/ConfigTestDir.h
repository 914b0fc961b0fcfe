/*
 * Supplies an engine configuration and a temporary folder that clears the asset cache when it is
 * created and destroyed, so assets parsed in one test cannot answer in the next.
 */
#pragma once
// A throw-away content folder for config tests: write configs/<Name>.json, point an engine at it.

#include "core/ConfigAssets.h"
#include "engine/Engine.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace OrbTest {

inline engine::EngineConfig EngineConfigFor(const std::filesystem::path& ContentDir, uint64_t Seed = 1) {
    engine::EngineConfig Config;
    Config.contentDir = ContentDir;
    Config.seed = Seed;
    return Config;
}

class ConfigTestDir : public Orb::test::TempDir {
public:
    ConfigTestDir() : TempDir("orb-configs") {
        std::filesystem::create_directories(path() / "configs");
        Orb::ConfigAssets::Reset();
    }
    ~ConfigTestDir() { Orb::ConfigAssets::Reset(); }

    void Write(const std::string& Name, const std::string& Text) const {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Write returns. An existing file is replaced.
        std::ofstream(path() / "configs" / (Name + ".json")) << Text;
    }
};

} // namespace OrbTest
