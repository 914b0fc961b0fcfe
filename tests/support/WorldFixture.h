#pragma once
// A headless world for tests: a seeded engine on a temporary data folder (removed afterwards), a
// manual wall clock, the systems the front end adds (UI events, asset loader, tweens) and the game's
// scenes and templates. Restart() ends the run and starts a new one on the same data folder, as a
// player quitting and coming back would.
//
//   class MyTest : public Orb::test::WorldFixture {};
//   TEST_F(MyTest, Something) { world().StartGame(); world().StepSeconds(5); ... }

#include "engine/Engine.h"
#include "engine/time/Clock.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace engine {
class GameObject;
}

namespace Orb::test {

class TestWorld {
public:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    struct Options {
        uint64_t seed = 1;
        bool registerGame = true; // scenes and templates of the game
        bool advanceClock = true; // the wall clock moves with the frames
        // The data folder; empty: a fresh temporary one (several worlds, or processes, may share one).
        std::filesystem::path dataDir;
    };

    TestWorld();
    explicit TestWorld(Options options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::Engine& eng() { return *engine_; }
    engine::ManualClock& clock() { return *clock_; }
    const std::filesystem::path& DataDir() const {
        return options_.dataDir.empty() ? dataDir_.path() : options_.dataDir;
    }
    const Options& options() const { return options_; }

    // Opens the loading scene (applied on the next frame).
    void StartGame();
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until ready() holds (checked after each frame); false when maxSeconds passed first.
    bool StepUntil(const std::function<bool()>& ready, double maxSeconds = 30.0);
    // Presses and releases the pointer at the centre of the object's widget over two frames. False
    // (and nothing pressed) when the widget is not on screen or something else would take the press.
    bool ClickButton(const engine::GameObject* target);
    // Destroys the engine (after saving, like a quit) and builds a new one on the same data folder.
    void Restart(bool saveFirst = true);

private:
    void CreateEngine();
    void DestroyEngine(bool save);

    Options options_;
    TempDir dataDir_{"orb-world"};
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
};

// A GoogleTest fixture owning one TestWorld; override WorldOptions() to change the options.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual TestWorld::Options WorldOptions() const { return {}; }

    TestWorld& world() { return *world_; }
    engine::Engine& eng() { return world_->eng(); }

private:
    std::unique_ptr<TestWorld> world_;
};

} // namespace Orb::test
