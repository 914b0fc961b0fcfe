// Game controllers as battle input, without SDL: the front end only forwards their events.

#include "engine/core/Log.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Starts from an empty frame, so everything returned comes from the controllers. Apply also uses
// up pending presses, so each call stands for one frame and a second call can give a different
// answer.
InputFrame Read(Gamepads& pads) {
    InputFrame f;
    pads.Apply(f);
    return f;
}

TEST(InputGamepadsTest, LeftStickMovesPastTheDeadZone) {
    Gamepads pads;
    pads.deadZone = 0.25f;
    pads.Added(7, "Pad");
    struct Case {
        float x, y; // as controllers report: +y toward the player
        Vec2 want;
    } cases[] = {
        {0, 0, {0, 0}},
        {0.2f, 0, {0, 0}},
        {0.1f, -0.2f, {0, 0}},
        {1, 0, {1, 0}},
        {0, -1, {0, 1}},
        {0, 1, {0, -1}},
        {0.625f, 0, {0.5f, 0}},              // rescaled from the dead zone
        {1, 1, {0.70710678f, -0.70710678f}}, // corners are clamped to length 1
    };
    // Axis values stay until the next event, so both axes are set for each case. The y sign flips
    // on the way. 0.625 becomes (0.625 - 0.25) / (1 - 0.25) = 0.5, and (0.1, -0.2) has length
    // 0.22, inside the dead zone.
    for (const Case& c : cases) {
        pads.Axis(7, PadAxis::LeftX, c.x);
        pads.Axis(7, PadAxis::LeftY, c.y);
        Vec2 v = Read(pads).move;
        EXPECT_NEAR(v.x, c.want.x, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(v.y, c.want.y, 1e-5f) << c.x << "," << c.y;
    }
}

// Fire follows a held button, while back and skills are reported for one frame per press. X, Y and
// B pick skills 0, 1 and 2.
TEST(InputGamepadsTest, ButtonsFireAndPickSkillsOncePerPress) {
    Gamepads pads;
    pads.Added(1, "Pad");
    pads.Button(1, PadButton::A, true);
    pads.Button(1, PadButton::Y, true);
    pads.Button(1, PadButton::Y, false); // a press and release inside one frame still counts
    pads.Button(1, PadButton::Start, true);
    InputFrame f = Read(pads);
    EXPECT_TRUE(f.fire);
    EXPECT_TRUE(f.back);
    EXPECT_EQ(f.skills, (std::vector<int32_t>{1}));
    InputFrame g = Read(pads);
    EXPECT_TRUE(g.fire) << "A is still held";
    EXPECT_FALSE(g.back);
    EXPECT_TRUE(g.skills.empty()) << "a press is read once";
    pads.Button(1, PadButton::A, false);
    EXPECT_FALSE(Read(pads).fire);
    pads.Button(1, PadButton::A, true);
    pads.Button(1, PadButton::A, false);
    EXPECT_TRUE(Read(pads).fire) << "a tap within one frame fires once";
    EXPECT_FALSE(Read(pads).fire);
    pads.Axis(1, PadAxis::RightTrigger, 0.4f);
    EXPECT_FALSE(Read(pads).fire);
    pads.Axis(1, PadAxis::RightTrigger, 0.9f);
    EXPECT_TRUE(Read(pads).fire) << "the right trigger fires too";
    pads.Button(1, PadButton::X, true);
    pads.Button(1, PadButton::B, true);
    EXPECT_EQ(Read(pads).skills, (std::vector<int32_t>{0, 2}));
}

TEST(InputGamepadsTest, UnpluggedMidBattleStopsAndPluggingBackWorks) {
    Gamepads pads;
    LogCapture log;
    pads.Added(3, "Pad");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Game controller connected"));
    pads.Axis(3, PadAxis::LeftX, 1);
    pads.Button(3, PadButton::A, true);
    // Proves the stick was moving the fighter, so the zero move after removal means something.
    ASSERT_EQ(Read(pads).move, (Vec2{1, 0}));

    pads.Removed(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Game controller disconnected"));
    EXPECT_EQ(pads.Count(), 0u);
    InputFrame f = Read(pads);
    EXPECT_EQ(f.move, (Vec2{})) << "the fighter stops";
    EXPECT_FALSE(f.fire);
    // Events for an id that is no longer present must be ignored. Otherwise a late axis event
    // would set the fighter moving again with no controller left to stop it.
    pads.Axis(3, PadAxis::LeftX, 1); // late events of the gone controller
    pads.Button(3, PadButton::A, true);
    pads.Removed(3);
    EXPECT_EQ(Read(pads).move, (Vec2{}));

    pads.Added(4, "Pad"); // SDL gives a re-plugged controller a new id
    pads.Axis(4, PadAxis::LeftY, -1);
    EXPECT_EQ(Read(pads).move, (Vec2{0, 1}));
}

TEST(InputGamepadsTest, ControllersMergeWithTheKeyboard) {
    Gamepads pads;
    pads.Added(1, "One");
    pads.Added(2, "Two");
    // The longest stick is taken whole and the sticks are not added up; a sum would give (0.5,
    // -1).
    pads.Axis(1, PadAxis::LeftX, 0.5f);
    pads.Axis(2, PadAxis::LeftY, 1);
    InputFrame f;
    f.keysHeld = {"Space"};
    // The keyboard goes first, so this also shows that the controllers' Apply does not clear a
    // fire set earlier.
    KeyMap{}.Apply(f);
    pads.Apply(f);
    EXPECT_EQ(f.move, (Vec2{0, -1})) << "the longest stick";
    EXPECT_TRUE(f.fire) << "fire from the keyboard stays";
    InputFrame keys;
    keys.keysHeld = {"W"};
    KeyMap{}.Apply(keys);
    // Centres the second stick, which leaves only the half stick of controller 1 to compete with
    // W.
    pads.Axis(2, PadAxis::LeftY, 0);
    pads.Apply(keys);
    EXPECT_EQ(keys.move, (Vec2{0, 1})) << "a full key move beats a half stick";
}

} // namespace
