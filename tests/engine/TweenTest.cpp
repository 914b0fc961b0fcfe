/*
 * Runs tweens on an Engine with a fixed frame time and checks values, callbacks and handle state
 * after a known number of frames. The fixture adds the TweenRunner system before a test body
 * creates its tweens, and tweens then advance as the engine runs. Tests set a tween up, step the
 * engine with Frames or Tick, and read back the value its setter wrote. Simple cases share the
 * fixture's float through FloatTween, while others move a GameObject's transform or a local
 * variable. Expected numbers follow from elapsed time, so changing the frame length changes what
 * nearly every check should see.
 */
#include "engine/Engine.h"
#include "engine/core/AnimationCurve.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;
namespace tween = engine::tween;

constexpr float kDt = 0.25f; // exact in binary, so frame times add up exactly

// GoogleTest builds a new fixture for each test, so the engine, its runner and the shared float
// start afresh every time.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { eng.AddSystem<engine::TweenRunner>(); }
    // Advances n * 0.25 seconds, so a tween of one second needs four frames.
    void Frames(int n) { eng.Run(n, kDt); }
    // The start value isn't read here: the tween calls the getter when it begins, which the delay
    // test relies on. Both lambdas reach the float through this, so the fixture has to outlive the
    // tween.
    Tween FloatTween(float end, float duration) {
        return tween::To([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
    }

    Engine eng;
    float value = 0;
};

TEST_F(TweenTest, RunsThroughTheFrameLoopAndCompletesOnce) {
    int completed = 0;
    // Linear from 0 to 10 over one second gives 2.5 per frame: 2.5 after one, 7.5 after three, 10
    // after four.
    Tween t = FloatTween(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // Running past the end shows that a finished tween neither completes twice nor stays counted
    // in the runner.
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(eng.GetSystem<engine::TweenRunner>()->ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndAuthoredCurvesCanReplaceIt) {
    // With no ease set, half of the time gives 1 - (1 - 0.5)^2 = 0.75.
    FloatTween(1, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.75f);

    float curved = 0;
    tween::FromTo([&](const float& v) { curved = v; }, 0, 10, 1)
        .SetEase(engine::AnimationCurve::Linear(0, 0, 1, 2));
    Frames(1);
    EXPECT_FLOAT_EQ(curved, 5); // the curve doubles progress: a quarter of the time, half the way
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenBegins) {
    std::vector<std::string> events;
    // The 0.5 second delay uses up two frames before the tween's own second begins.
    FloatTween(10, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { events.push_back("start@" + std::to_string(value)); })
        .OnComplete([&] { events.push_back("complete"); });
    Frames(1);
    EXPECT_TRUE(events.empty());
    value = 6; // changed during the delay: the tween runs from here
    // The delay ends exactly on this frame, so OnStart fires with no tween time left over and the
    // value is still 6.
    Frames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "start@6.000000");
    EXPECT_FLOAT_EQ(value, 6);
    // Half of the second has passed, which is halfway from 6 to 10.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 8);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(events.back(), "complete");
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    // Five frames are 1.25 seconds, a quarter into the second loop. Restart runs 0 to 10 again and
    // shows 2.5, Yoyo runs back from 10 and shows 7.5, Incremental goes on from 10 and shows 12.5.
    // After eight frames they rest at 10, 0 and 20.
    for (Case c : {Case{LoopType::Restart, 2.5f, 10}, Case{LoopType::Yoyo, 7.5f, 0},
                   Case{LoopType::Incremental, 12.5f, 20}}) {
        // The tween takes its start from this float and the previous case left its end value
        // there, so without the reset the next case would start from the wrong place.
        value = 0;
        int steps = 0, completes = 0;
        FloatTween(10, 1)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // The step callback fires at the end of each loop, at 1 and 2 seconds, while OnComplete
        // waits for the last loop.
        Frames(5);
        EXPECT_FLOAT_EQ(value, c.atOneAndAQuarter) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 1);
        Frames(3);
        EXPECT_FLOAT_EQ(value, c.atEnd) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessIncrementalSpinKeepsTurningUntilKilled) {
    GameObject* go = eng.CreateObject("Spinner");
    // SetRelative makes 90 degrees an offset from the start, a loop count of -1 never ends, and
    // Incremental begins each turn where the last one stopped.
    Tween t = tween::RotateLocal(go->transform(), {0, 0, 90}, 1)
                  .SetRelative()
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Incremental);
    // Two and a half loops of 90 degrees make 225, read back as is and not wrapped into a negative
    // angle.
    Frames(10);
    EXPECT_FLOAT_EQ(go->transform().LocalEulerAngles().z, 225);
    EXPECT_TRUE(tween::IsTweening(go->transform()));
    // Kill returns how many tweens it stopped.
    EXPECT_EQ(tween::Kill(go->transform()), 1);
    EXPECT_FALSE(tween::IsTweening(go->transform()));
    Frames(2);
    EXPECT_FLOAT_EQ(go->transform().LocalEulerAngles().z, 225);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TweenStopsSilentlyWhenItsTargetDies) {
    GameObject* go = eng.CreateObject("Mover");
    bool completed = false;
    Tween t = tween::MoveLocal(go->transform(), {10, 0, 0}, 1).OnComplete([&] { completed = true; });
    // One frame makes sure the tween has already begun and written to the transform before its
    // target goes away.
    Frames(1);
    GameObject::Destroy(go);
    Frames(6); // the setter must never touch the freed transform (the sanitizer build checks)
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(eng.GetSystem<engine::TweenRunner>()->ActiveCount(), 0u);
}

TEST_F(TweenTest, GenericTweenBoundToAnObjectLifetime) {
    GameObject* owner = eng.CreateObject("Owner");
    bool updated = false;
    // The tweened float has no link to any object. Passing owner as the last argument ties the
    // tween's life to it, so IsTweening finds it by that owner.
    Tween t = tween::To([this] { return value; },
                        [this, &updated](const float& v) {
                            value = v;
                            updated = true;
                        },
                        5, 1, owner);
    EXPECT_TRUE(tween::IsTweening(owner));
    // The owner dies before the first frame, so the setter must not run even once.
    eng.DestroyImmediate(owner);
    Frames(1);
    EXPECT_FALSE(updated);
    EXPECT_FALSE(t.IsActive());

    // Bound through a Ref: an already empty one never runs.
    engine::Ref<GameObject> gone = engine::MakeRef(eng.CreateObject("Gone"));
    // The Ref is empty before SetTarget sees it. An empty target has to count as a dead one, not
    // as having no target, or the tween would run.
    eng.DestroyImmediate(gone.Get());
    Tween never = FloatTween(5, 1).SetTarget(gone);
    Frames(1);
    EXPECT_FALSE(never.IsActive());
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    GameObject* go = eng.CreateObject("Scaled");
    int completed = 0;
    // The single number 2 is applied to all three axes.
    tween::Scale(go->transform(), 2, 1).OnComplete([&] { ++completed; });
    Frames(1);
    // The true argument jumps to the end value and fires OnComplete before the tween is dropped.
    // The frames that follow cover the rest of its second and must not fire it again.
    EXPECT_EQ(tween::Kill(go->transform(), true), 1);
    EXPECT_EQ(go->transform().LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completed, 1);
    Frames(4);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    tween::FromTo([&](const float& v) { scaled = v; }, 0, 1, 1).SetEase(Ease::Linear);
    tween::FromTo([&](const float& v) { unscaled = v; }, 0, 1, 1).SetEase(Ease::Linear).SetUnscaled();
    // Frames still pass with a scale of 0, but scaled time gains nothing. The unscaled tween sees
    // the full 2 * 0.25 seconds.
    eng.time().timeScale = 0;
    Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, PunchVibratesAroundTheStartAndEndsThere) {
    GameObject* go = eng.CreateObject("Punched");
    // The start is 2 on all axes and the punch has 0 for z, so z must stay at exactly 2
    // throughout.
    go->transform().SetLocalScale({2, 2, 2});
    // One swing without back-swing: grows, never shrinks below the start, returns exactly.
    tween::PunchScale(go->transform(), {1, 1, 0}, 1, 1, 0);
    float biggest = 2;
    // Twenty ticks of 0.05 cover the punch's one second.
    for (int i = 0; i < 20; ++i) {
        eng.Tick(0.05f);
        float x = go->transform().LocalScale().x;
        EXPECT_GE(x, 2.f);
        EXPECT_EQ(go->transform().LocalScale().z, 2.f);
        biggest = std::max(biggest, x);
    }
    EXPECT_GT(biggest, 2.5f);
    // Compared exactly: the last step must restore the start value itself, not a rounded result of
    // the swing.
    EXPECT_EQ(go->transform().LocalScale(), (Vec3{2, 2, 2}));

    // With elasticity the value swings past the start as well.
    float smallest = 2;
    // The last two arguments go from 1, 0 to 3, 1, which gives more swings and lets them cross the
    // start value.
    tween::PunchScale(go->transform(), {1, 1, 0}, 1, 3, 1);
    for (int i = 0; i < 20; ++i) {
        eng.Tick(0.05f);
        smallest = std::min(smallest, go->transform().LocalScale().x);
    }
    EXPECT_LT(smallest, 1.8f);
    EXPECT_EQ(go->transform().LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, PathMovesAtEvenSpeedThroughItsPoints) {
    GameObject* go = eng.CreateObject("Walker");
    tween::Path(go->transform(), {{10, 0, 0}, {10, 10, 0}}, 1, engine::PathType::Linear)
        .SetEase(Ease::Linear);
    // The path begins at the object's own position, the origin, so it is 20 units long. Even speed
    // puts it 5 along after a quarter second and on the corner at x = 10 after half.
    Frames(1);
    EXPECT_NEAR(go->transform().Position().x, 5, 1e-4);
    Frames(1);
    EXPECT_NEAR(go->transform().Position().x, 10, 1e-4);
    EXPECT_NEAR(go->transform().Position().y, 0, 1e-4);
    Frames(2);
    EXPECT_EQ(go->transform().Position(), (Vec3{10, 10, 0}));

    // A curved path passes through its middle point and ends on the last one.
    go->transform().SetPosition({0, 0, 0});
    // Leaving out the path type selects the curved default.
    tween::Path(go->transform(), {{5, 5, 0}, {10, 0, 0}}, 1).SetEase(Ease::Linear);
    // Starts larger than any distance on this path, so the first tick replaces it.
    float nearest = 1e9f;
    for (int i = 0; i < 100; ++i) {
        eng.Tick(0.01f);
        nearest = std::min(nearest, Vec3::Distance(go->transform().Position(), {5, 5, 0}));
    }
    EXPECT_LT(nearest, 0.1f);
    EXPECT_EQ(go->transform().Position(), (Vec3{10, 0, 0}));
}

TEST_F(TweenTest, SequencePlaysAppendedJoinedIntervalsAndCallbacksInOrder) {
    GameObject* go = eng.CreateObject("Card");
    std::vector<std::string> log;
    float joined = 0;
    engine::Sequence s = tween::NewSequence(go);
    s.Append(tween::MoveLocalY(go->transform(), 10, 0.5f).SetEase(Ease::Linear))
        .Join(tween::FromTo([&](const float& v) { joined = v; }, 0, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("moved"); })
        .AppendInterval(0.5f)
        // Reads its start when reached: it starts from y = 10, where the first tween left it.
        .Append(tween::MoveLocalY(go->transform(), 0, 0.5f).SetEase(Ease::Linear));
    s.OnComplete([&] { log.push_back("done"); });
    // Three steps of 0.5 follow one another. The joined tween runs beside the first and the
    // callback takes no time, so neither adds length.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

    Frames(1);
    EXPECT_FLOAT_EQ(go->transform().LocalPosition().y, 5);
    EXPECT_FLOAT_EQ(joined, 0.5f);
    EXPECT_TRUE(log.empty());
    // The clock reaches 0.5 seconds here, which ends the first move and fires the callback in the
    // same frame.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
    EXPECT_FLOAT_EQ(go->transform().LocalPosition().y, 10);
    Frames(2);
    EXPECT_FLOAT_EQ(go->transform().LocalPosition().y, 10); // the interval
    // At 1.25 seconds the last move is halfway from 10 down to 0.
    Frames(1);
    EXPECT_FLOAT_EQ(go->transform().LocalPosition().y, 5);
    Frames(1);
    EXPECT_FLOAT_EQ(go->transform().LocalPosition().y, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LoopingSequenceRestartsFromItsFirstValues) {
    GameObject* go = eng.CreateObject("Pulse");
    int loopsEnded = 0;
    engine::Sequence s = tween::NewSequence();
    s.Append(tween::Scale(go->transform(), 2, 0.5f).SetEase(Ease::Linear))
        .Append(tween::Scale(go->transform(), 1.5f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++loopsEnded; });
    // One pass lasts a second, and the callback appended last fires once per pass.
    s.SetLoops(2);
    Frames(3); // 1 -> 2 -> halfway to 1.5
    EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 1.75f);
    Frames(1); // the second loop begins from the first tween's start value
    // The frame that ends the first pass runs its callback and already shows the start of the
    // second, so the scale reads 1 and not 1.5.
    EXPECT_EQ(loopsEnded, 1);
    EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 2);
    // With no further pass to start, the scale stays at the second tween's end value.
    Frames(2);
    EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 1.5f);
    EXPECT_EQ(loopsEnded, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingATargetStopsItsTweensInsideSequences) {
    GameObject* a = eng.CreateObject("A");
    GameObject* b = eng.CreateObject("B");
    engine::Sequence s = tween::NewSequence();
    s.Append(tween::MoveLocalX(a->transform(), 10, 1).SetEase(Ease::Linear))
        .Join(tween::MoveLocalX(b->transform(), 10, 1).SetEase(Ease::Linear));
    Frames(1);
    EXPECT_TRUE(tween::IsTweening(a->transform()));
    // The sequence has no target of its own, so Kill has to look at the tweens inside it. Only a's
    // tween stops, at 2.5 after one frame, while b's goes on to 10.
    EXPECT_EQ(tween::Kill(a->transform()), 1);
    EXPECT_FALSE(tween::IsTweening(a->transform()));
    Frames(3);
    EXPECT_FLOAT_EQ(a->transform().LocalPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(b->transform().LocalPosition().x, 10);
}

TEST_F(TweenTest, DelayedCallAndTweensStartedFromCallbacks) {
    std::vector<std::string> log;
    tween::DelayedCall(0.5f, [&] {
        log.push_back("first");
        // A tween made while the runner steps starts on the next frame.
        FloatTween(1, 0.25f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second"); });
    });
    // The call comes on the second frame, and the tween made inside it hasn't moved the float yet.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_FLOAT_EQ(value, 0);
    // The new tween lasts 0.25 seconds, so this single frame both starts and completes it.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, PausedTweenHoldsItsPlace) {
    Tween t = FloatTween(4, 1).SetEase(Ease::Linear);
    Frames(1);
    t.Pause();
    // Paused frames add no tween time: the value stays at 1, and the next playing frame takes it
    // to 2.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(TweenTest, KillAllStopsEverything) {
    int completed = 0;
    FloatTween(1, 1).OnComplete([&] { ++completed; });
    tween::DelayedCall(0.25f, [&] { ++completed; });
    // Called before any frame has run. The eight frames after it outlast both durations, so a
    // survivor would show up in the count or the value.
    tween::KillAll();
    Frames(8);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTest, ColorTweensStayInRange) {
    engine::Color c{0, 0, 0, 1};
    tween::To([&] { return c; }, [&](const engine::Color& v) { c = v; }, engine::Color{1, 1, 1, 1}, 1)
        .SetEase(Ease::OutBack);
    // OutBack goes past its end before settling, so the colour channels have to be clamped on
    // every frame, not just on the last one.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        EXPECT_LE(c.r, 1.f);
        EXPECT_GE(c.r, 0.f);
    }
    EXPECT_EQ(c, engine::Color::White());
}

} // namespace
