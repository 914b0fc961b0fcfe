/*
 * Owns an engine for a test and drives it in fixed frames of 1/60 second. Stepping, waiting and
 * clicking all go through Step, which ticks the engine and then, if the options say so, moves the
 * manual clock by the same amount. The options, folder and clock outlive the engine, so Restart
 * can replace it and carry on with the same data and time.
 */
#include "tests/support/WorldFixture.h"

#include "core/ConfigAssets.h"
#include "core/game/GameBoot.h"
#include "engine/FrameSystems.h"
#include "engine/platform/Platform.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Orb::test {

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) : options_(options) {
    clock_ = std::make_shared<engine::ManualClock>();
    CreateEngine();
}

TestWorld::~TestWorld() {
    DestroyEngine(false);
}

void TestWorld::CreateEngine() {
    // Each run parses its content afresh, as a new process would.
    ConfigAssets::Reset();
    engine::EngineConfig config;
    config.dataDir = DataDir();
    config.seed = options_.seed;
    config.clock = clock_;
    config.headless = true;
    engine_ = std::make_unique<engine::Engine>(config);
    engine::AddFrameSystems(*engine_);
    if (options_.registerGame) {
        RegisterGame(*engine_);
    }
}

void TestWorld::DestroyEngine(bool save) {
    if (!engine_) {
        return;
    }
    // Saving has to come before the reset, while the engine still exists.
    if (save) {
        SaveAll();
    }
    engine_.reset();
}

void TestWorld::StartGame() {
    Orb::StartGame(*engine_);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->Tick(kFrameSeconds);
        if (options_.advanceClock) {
            clock_->Advance(engine::TimeSpan::FromSeconds(kFrameSeconds));
        }
    }
}

void TestWorld::StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame. The float 1/60 is slightly too large, so 0.3 seconds
    // divides to just under 18 and would otherwise be cut to 17.
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5);
    Step(frames < 1 ? 1 : frames);
}

bool TestWorld::StepUntil(const std::function<bool()>& ready, double maxSeconds) {
    const int maxFrames = static_cast<int>(maxSeconds / kFrameSeconds + 0.5);
    for (int i = 0; i < maxFrames; ++i) {
        // The frame comes before the check, so a condition that already holds still costs one
        // frame.
        Step();
        if (ready()) {
            return true;
        }
    }
    return false;
}

bool TestWorld::ClickButton(const engine::GameObject* target) {
    std::optional<engine::Rect> rect = engine::ScreenRectOf(target);
    if (!rect) {
        return false;
    }
    const engine::Vec2 at = rect->Center();
    engine::PointerHandler* handler = engine::UISystem::HandlerAt(*engine_, at);
    // The target must carry the handler itself; one found on a child or a covering widget counts
    // as a miss, before any input is submitted.
    if (!handler || &handler->gameObject() != target) {
        return false;
    }
    engine::InputFrame down;
    down.pointer.push_back({engine::PointerEvent::Kind::Down, at});
    engine_->input().Submit(std::move(down));
    Step();
    engine::InputFrame up;
    up.pointer.push_back({engine::PointerEvent::Kind::Up, at});
    engine_->input().Submit(std::move(up));
    // The press may have changed the scene, so the release uses the saved position and never
    // touches the target again.
    Step();
    return true;
}

void TestWorld::Restart(bool saveFirst) {
    DestroyEngine(saveFirst);
    CreateEngine();
}

void WorldFixture::SetUp() {
    engine::Platform::Get().Reset();
    // WorldOptions is virtual and is called here rather than in a constructor, so a derived
    // fixture's override takes effect.
    world_ = std::make_unique<TestWorld>(WorldOptions());
}

void WorldFixture::TearDown() {
    // The world goes first, so its engine is gone before the services and configs are reset.
    world_.reset();
    engine::Platform::Get().Reset();
    ConfigAssets::Reset();
}

} // namespace Orb::test
