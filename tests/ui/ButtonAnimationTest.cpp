// The press feel of buttons and the pulse of buttons that want a click, through real pointer input.

#include "ui/ButtonAnimation.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "tests/support/WorldFixture.h"
#include "ui/AttentionAnimator.h"
#include "ui/NeedClickButton.h"

#include <gtest/gtest.h>

namespace {

using Lumo::ButtonAnimation;

// Sends pointer events to a 400 by 200 button and reads the x part of its local scale as frames
// are stepped. Each test starts from the canvas, button and animation built in SetUp, then
// presses, releases or drags and lets a chosen time pass. The cases cover a full press, a drag off
// the button, a paused game and a press that interrupts the attention pulse.
class ButtonAnimationTest : public Orb::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        canvas = &engine::CreateCanvas("MainCanvas")->gameObject();
        button = engine::CreateButton("Play", canvas, "PLAY", {0.5f, 0.5f}, {400, 200});
        anim = button->gameObject().AddComponent<ButtonAnimation>();
        world().Step();
    }
    engine::Vec2 Centre() const { return engine::ScreenRectOf(&button->gameObject())->Center(); }
    // Steps one frame after submitting, so the event has been handled when this returns and its
    // effect can be checked at once.
    void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 at) {
        engine::InputFrame frame;
        frame.pointer.push_back({kind, at});
        eng().input().Submit(std::move(frame));
        world().Step();
    }
    float Scale() const { return button->transform().LocalScale().x; }

    engine::GameObject* canvas = nullptr;
    engine::Button* button = nullptr;
    ButtonAnimation* anim = nullptr;
};

TEST_F(ButtonAnimationTest, PressShrinksAndReleaseOvershootsThenRests) {
    Pointer(engine::PointerEvent::Kind::Down, Centre());
    EXPECT_TRUE(anim->IsDown());
    world().StepSeconds(0.25);
    EXPECT_NEAR(Scale(), 0.95f, 1e-3);

    Pointer(engine::PointerEvent::Kind::Up, Centre());
    float peak = 0;
    // 30 frames are 0.5 s, longer than the 0.3 s release. The overshoot is brief, so the peak is
    // gathered frame by frame, and the last scale read shows the rest.
    for (int i = 0; i < 30; ++i) {
        world().Step();
        peak = std::max(peak, Scale());
    }
    EXPECT_NEAR(peak, 1.03f, 5e-3);
    EXPECT_NEAR(Scale(), 1.f, 1e-4);
}

TEST_F(ButtonAnimationTest, DraggingOffReturnsToRestAndTheReleaseDoesNothing) {
    Pointer(engine::PointerEvent::Kind::Down, Centre());
    world().StepSeconds(0.25);
    Pointer(engine::PointerEvent::Kind::Move, {1, 1});
    EXPECT_FALSE(anim->IsDown());
    world().StepSeconds(0.12);
    EXPECT_NEAR(Scale(), 1.f, 1e-4);

    Pointer(engine::PointerEvent::Kind::Up, {1, 1});
    // Checked on every frame, because a check at the end alone would miss a short overshoot.
    for (int i = 0; i < 30; ++i) {
        world().Step();
        EXPECT_NEAR(Scale(), 1.f, 1e-4); // no overshoot
    }
}

TEST_F(ButtonAnimationTest, PressAndReleasePlayWhileTheGameIsPausedAndTheStartScaleCanBeSet) {
    eng().time().timeScale = 0;
    // The press is relative to the start scale: 2 x 0.95 = 1.9.
    anim->SetStartScale({2, 2, 1});
    Pointer(engine::PointerEvent::Kind::Down, Centre());
    world().StepSeconds(0.25);
    EXPECT_NEAR(Scale(), 1.9f, 1e-3);
    Pointer(engine::PointerEvent::Kind::Up, Centre());
    world().StepSeconds(0.4);
    EXPECT_NEAR(Scale(), 2.f, 1e-4);

    anim->isScaleUp = false;
    Pointer(engine::PointerEvent::Kind::Down, Centre());
    world().StepSeconds(0.25);
    Pointer(engine::PointerEvent::Kind::Up, Centre());
    world().StepSeconds(0.4);
    EXPECT_NEAR(Scale(), 1.9f, 1e-3); // without the release animation it stays pressed
}

TEST_F(ButtonAnimationTest, NeedClickPulsePausesForAPressAndResumesAfterTheRelease) {
    auto* pulse = button->gameObject().AddComponent<Lumo::AttentionAnimator>();
    auto* need = button->gameObject().AddComponent<Lumo::NeedClickButton>();
    world().Step();
    EXPECT_TRUE(pulse->IsPulsing());

    Pointer(engine::PointerEvent::Kind::Down, Centre());
    EXPECT_FALSE(pulse->enabled());
    EXPECT_FALSE(pulse->IsPulsing());
    Pointer(engine::PointerEvent::Kind::Up, Centre());
    world().StepSeconds(0.2);
    EXPECT_FALSE(pulse->enabled()); // the release animation is still running (0.3 s)
    // Now 0.4 s since the release, past its 0.3 s, so the pulse must be back without another call.
    world().StepSeconds(0.2);
    EXPECT_TRUE(pulse->IsPulsing());

    need->TurnOffForever();
    EXPECT_FALSE(pulse->IsPulsing());
    // The same press and release that resumed the pulse above must not bring it back now.
    Pointer(engine::PointerEvent::Kind::Down, Centre());
    Pointer(engine::PointerEvent::Kind::Up, Centre());
    world().StepSeconds(1);
    EXPECT_FALSE(pulse->enabled());
    // TurnOn still works after TurnOffForever, and takes effect without a frame in between.
    need->TurnOn();
    EXPECT_TRUE(pulse->IsPulsing());
}

} // namespace
