/*
 * Builds the engine on a kept folder and clock; Restart ends the old engine before the new one
 * starts.
 */
#include "tests/support/TestEngine.h"

namespace Orb::test {

TestEngine::TestEngine(const std::string& dirPrefix) : Dir(dirPrefix) {
    Start();
}

void TestEngine::Restart() {
    Eng.reset();
    Start();
}

void TestEngine::Start() {
    engine::EngineConfig Config;
    Config.dataDir = Dir.path();
    Config.seed = 1;
    Config.clock = Clock;
    Eng = std::make_unique<engine::Engine>(Config);
}

} // namespace Orb::test
