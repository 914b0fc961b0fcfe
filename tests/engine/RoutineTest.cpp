/*
 * Pins down when coroutine routines run, wait, nest and stop. A test builds an engine, puts a
 * component on an object, starts a routine through that component and then advances frames with
 * Run or Tick. Starting runs the body at once up to its first wait, and the later steps come from
 * the frames. The routines report through pointers to counters and lists that are locals of the
 * test, so these must outlive the frames that are run.
 */
#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Engine;
using engine::Routine;

// Adds nothing of its own: routines are started through a component, and this one serves as their
// owner.
class Host : public engine::Component {};

// Never ends by itself, so the counter equals the number of steps run, and a counter that stands
// still shows that the routine was stopped from outside.
Routine Counter(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

Routine Timed(std::vector<double>* stamps) {
    // Held by reference, so that each stamp reads the time of the frame in which the routine
    // resumes.
    auto& t = Engine::Current().time();
    stamps->push_back(t.time);
    co_await engine::WaitForSeconds(0.5);
    stamps->push_back(t.time);
    co_await engine::WaitForSeconds(0);
    stamps->push_back(t.time);
}

Routine Child(int* steps) {
    ++*steps;
    co_await engine::NextFrame();
    ++*steps;
}

Routine Parent(int* steps, bool* done) {
    co_await Child(steps);
    co_await Child(steps);
    *done = true;
}

TEST(Routines, RunAtOnceToTheFirstWaitThenOncePerFrame) {
    Engine eng;
    auto* host = eng.CreateObject("Host")->AddComponent<Host>();
    int counter = 0;
    host->StartRoutine(Counter(&counter));
    EXPECT_EQ(counter, 1);
    eng.Run(3);
    // One step at the start plus one for each of the three frames.
    EXPECT_EQ(counter, 4);
}

TEST(Routines, WaitForSecondsUsesSceneTimeAndNeverEndsInTheSameFrame) {
    Engine eng;
    auto* host = eng.CreateObject("Host")->AddComponent<Host>();
    std::vector<double> stamps;
    eng.Tick(0.1f);
    host->StartRoutine(Timed(&stamps));
    // Ten frames of 0.1 seconds cover the half second and the extra frame of the zero wait, about
    // 0.6 in all.
    for (int i = 0; i < 10; ++i) {
        eng.Tick(0.1f);
    }
    ASSERT_EQ(stamps.size(), 3u);
    // Differences are compared, so the time at the start does not matter. The tolerance is needed
    // because 0.1f is not exactly 0.1.
    EXPECT_NEAR(stamps[1] - stamps[0], 0.5, 1e-6);
    EXPECT_NEAR(stamps[2] - stamps[1], 0.1, 1e-6) << "a zero wait still yields one frame";
}

// Starts a routine from its Update that waits zero seconds: it resumes on the next frame, not in
// the same one (the routine step of this frame has not run yet when Update starts it).
class ZeroWaitHost : public engine::Component {
public:
    // A list and not a single number, so that resuming twice would show.
    std::vector<int64_t> resumedOn;
    // -1 means not started yet, which lets Update start the routine just once.
    int64_t startedOn = -1;
    void Update() override {
        if (startedOn < 0) {
            startedOn = Engine::Current().time().frameCount;
            StartRoutine(WaitZero());
        }
    }

private:
    Routine WaitZero() {
        co_await engine::WaitForSeconds(0);
        resumedOn.push_back(Engine::Current().time().frameCount);
    }
};

TEST(Routines, AZeroSecondWaitStartedFromUpdateEndsOnTheNextFrame) {
    Engine eng;
    auto* host = eng.CreateObject("Host")->AddComponent<ZeroWaitHost>();
    eng.Run(4);
    ASSERT_GE(host->startedOn, 0);
    EXPECT_EQ(host->resumedOn, (std::vector<int64_t>{host->startedOn + 1}));
}

TEST(Routines, AwaitingARoutineRunsItToItsEnd) {
    Engine eng;
    auto* host = eng.CreateObject("Host")->AddComponent<Host>();
    int steps = 0;
    bool done = false;
    host->StartRoutine(Parent(&steps, &done));
    EXPECT_EQ(steps, 1);
    eng.Tick(0.1f);
    // In this frame the first child takes its second step and ends, and the parent goes straight
    // on into the second child, which takes its first step: 1 + 2 = 3.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(done);
    eng.Tick(0.1f);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(done);
}

TEST(Routines, StopWithTheirOwner) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*stop)(engine::GameObject*, Host*);
    };
    const Case cases[] = {
        {"component disabled", [](engine::GameObject*, Host* h) { h->SetEnabled(false); }},
        {"object deactivated", [](engine::GameObject* g, Host*) { g->SetActive(false); }},
        {"object destroyed", [](engine::GameObject* g, Host*) { engine::GameObject::Destroy(g); }},
        {"component destroyed", [](engine::GameObject*, Host* h) { engine::Component::Destroy(h); }},
        {"StopAllRoutines", [](engine::GameObject*, Host* h) { h->StopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine eng;
        engine::GameObject* go = eng.CreateObject("Host");
        Host* host = go->AddComponent<Host>();
        int counter = 0;
        // The id is looked up through the engine, since in some cases the host is destroyed before
        // the last check.
        engine::RoutineId id = host->StartRoutine(Counter(&counter));
        eng.Tick(0.1f);
        EXPECT_TRUE(eng.IsRoutineRunning(id));
        c.stop(go, host);
        eng.Tick(0.1f);
        // Taken one frame after the stop, so the test allows a last step in that frame but none in
        // the three that follow.
        int after = counter;
        eng.Run(3);
        EXPECT_EQ(counter, after);
        EXPECT_FALSE(eng.IsRoutineRunning(id));
    }
}

Routine StopsItself(Host* host, int* counter) {
    ++*counter;
    co_await engine::NextFrame();
    host->StopAllRoutines(); // from inside: the routine must end here, not crash
    ++*counter;
    co_await engine::NextFrame();
    ++*counter;
}

TEST(Routines, StoppingFromInsideEndsAfterTheCurrentStep) {
    Engine eng;
    auto* host = eng.CreateObject("Host")->AddComponent<Host>();
    int counter = 0;
    host->StartRoutine(StopsItself(host, &counter));
    eng.Run(4);
    // The start makes it 1. The next step stops the routine but still runs on to its wait, which
    // makes it 2, and the third increment is never reached.
    EXPECT_EQ(counter, 2);
}

Routine Throws() {
    // Waiting first puts the throw into a frame of the engine and not into the call that starts
    // the routine.
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

TEST(Routines, AnEscapingErrorIsLoggedAndEndsTheRoutine) {
    Engine eng;
    auto* host = eng.CreateObject("Host")->AddComponent<Host>();
    engine::LogCapture log;
    engine::RoutineId id = host->StartRoutine(Throws());
    eng.Run(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_FALSE(eng.IsRoutineRunning(id));
}

TEST(Routines, NotStartedOnAnInactiveComponent) {
    Engine eng;
    engine::GameObject* go = eng.CreateObject("Host");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    int counter = 0;
    engine::LogCapture log;
    // An id of 0 means that nothing was started. The body does not run even to its first wait, so
    // the counter stays at 0.
    EXPECT_EQ(host->StartRoutine(Counter(&counter)), 0u);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1u);
}

} // namespace
