#pragma once
// A bare headless engine (seed 1) on a fresh data folder with a manual wall clock. Restart() builds a
// new engine on the same folder and clock, so saved data is read back as a new run would read it.

#include "engine/Engine.h"
#include "engine/time/Clock.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>

namespace Orb::test {

class TestEngine {
public:
    explicit TestEngine(const std::string& dirPrefix = "orb-engine");
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    // Ends this run and starts a new one.
    void Restart();

    // Declared in this order so the engine goes before its folder.
    TempDir Dir;
    std::shared_ptr<engine::ManualClock> Clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> Eng;

private:
    void Start();
};

} // namespace Orb::test
