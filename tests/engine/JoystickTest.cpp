// The on-screen joystick driven headless through the UISystem with synthetic pointer events.

#include "engine/ui/Joystick.h"

#include "engine/Engine.h"
#include "engine/input/InputRecord.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using Kind = PointerEvent::Kind;

// One over the square root of two, the length on each axis of a unit vector at 45 degrees. A push
// clamped to the 200 pixel radius along the diagonal moves the handle 200 * 0.7071 = 141.4 pixels
// on each axis.
constexpr float kDiagonal = 0.70710678f;

// A 400x400 joystick centred at (270, 1440) on a 1080x1920 screen and a fire button at (810, 1440).
class JoystickTest : public testing::Test {
protected:
    // The anchor fractions count from the bottom with y up, while pointer events count from the
    // top with y down. So {0.25, 0.25} of 1080x1920 is 270 across and 480 up, which a pointer sees
    // as 1920 - 480 = 1440. The size of 400 gives a radius of 200, the unit behind the numbers in
    // the tests.
    JoystickTest() {
        eng.AddSystem<UISystem>();
        canvas = CreateCanvas("HUD");
        stick = CreateJoystick("Joystick", &canvas->gameObject(), {0.25f, 0.25f}, {400, 400});
        stick->deadZone = 0.1f;
        fire = CreateButton("Fire", &canvas->gameObject(), "Fire", {0.75f, 0.25f}, {200, 200});
        connection = fire->onClick.Add([this] { ++fireClicks; });
    }

    // Submits one input record and ticks once, so the events in one call share a frame and take
    // effect in the order listed. Checks after it see the state that this tick left. The move
    // passed here stands for the keys, which count when the joystick gives no direction.
    void Frame(std::vector<PointerEvent> events, Vec2 keysMove = {}) {
        InputFrame f;
        f.move = keysMove;
        f.pointer = std::move(events);
        eng.input().Submit(std::move(f));
        eng.Tick(1.f / 60.f);
    }
    static PointerEvent At(Kind kind, Vec2 p, int32_t id = 0) { return {kind, p, id}; }
    Vec2 Handle() const { return stick->handle->rectTransform()->anchoredPosition; }
    static void ExpectNear(Vec2 got, Vec2 want, const char* why = "") {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << why;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << why;
    }

    // Declared first, so the engine exists before the constructor body adds to it and is destroyed
    // after the connection. The raw pointers below refer to objects made inside it, and the
    // fixture deletes none of them.
    Engine eng{EngineConfig{}};
    Canvas* canvas = nullptr;
    Joystick* stick = nullptr;
    Button* fire = nullptr;
    Connection connection;
    int fireClicks = 0;
    const Vec2 centre{270, 1440};
};

TEST_F(JoystickTest, DirectionFollowsTheHandleWithinDeadZoneAndRange) {
    // Offsets are measured against the 200 pixel radius and y flips sign. The offset (15, -10) is
    // 18 pixels long, 0.09 of the radius and under the dead zone of 0.1: the direction is zero,
    // yet the handle still follows to (15, 10). Past the dead zone the value is not rescaled: 100
    // pixels give 0.5, not (0.5 - 0.1) / 0.9.
    struct Case {
        const char* name;
        Vec2 offset; // screen pixels from the centre, y down
        Vec2 want;   // y up
        Vec2 handle; // reference pixels
    } cases[] = {
        {"centre", {0, 0}, {0, 0}, {0, 0}},
        {"inside the dead zone", {15, -10}, {0, 0}, {15, 10}},
        {"half right", {100, 0}, {0.5f, 0}, {100, 0}},
        {"full up", {0, -200}, {0, 1}, {0, 200}},
        {"down left", {-100, 100}, {-0.5f, -0.5f}, {-100, -100}},
        {"beyond the range is clamped",
         {300, -300},
         {kDiagonal, kDiagonal},
         {200 * kDiagonal, 200 * kDiagonal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame({At(Kind::Down, centre), At(Kind::Move, centre + c.offset)});
        EXPECT_TRUE(stick->IsHeld());
        ExpectNear(stick->Direction(), c.want);
        ExpectNear(eng.input().Move(), c.want);
        ExpectNear(Handle(), c.handle);
        // Letting go ends the case, so the next press starts from a free joystick.
        Frame({At(Kind::Up, centre + c.offset)});
    }

    // The dead zone is compared with the share of the handle's travel, not of the radius. With 100
    // pixels of travel, 50 gives 0.5, below 0.6 and so zero; 70 gives 0.7 and passes unchanged.
    stick->handleRange = 0.5f; // the handle travels 100 pixels: 50 is half way
    stick->deadZone = 0.6f;
    Frame({At(Kind::Down, centre + Vec2{50, 0})});
    ExpectNear(stick->Direction(), {0, 0});
    ExpectNear(Handle(), {50, 0});
    Frame({At(Kind::Move, centre + Vec2{70, 0})});
    ExpectNear(stick->Direction(), {0.7f, 0});
}

TEST_F(JoystickTest, ReleaseReturnsToZeroAndTheKeysTakeOver) {
    Frame({At(Kind::Down, centre), At(Kind::Move, centre + Vec2{0, -200})}, {1, 0});
    ExpectNear(eng.input().Move(), {0, 1}, "the joystick wins while it points somewhere");
    // A frame without pointer events is what a finger held still looks like, so the direction has
    // to live on between frames.
    Frame({}, {1, 0});
    ExpectNear(eng.input().Move(), {0, 1}, "holding still keeps the direction");
    Frame({At(Kind::Up, centre + Vec2{0, -200})}, {1, 0});
    EXPECT_FALSE(stick->IsHeld());
    ExpectNear(stick->Direction(), {0, 0});
    ExpectNear(Handle(), {0, 0});
    ExpectNear(eng.input().Move(), {1, 0}, "released: the record's keys");

    // 5 of 200 pixels is 0.025, inside the dead zone. Being held is not enough to override the
    // keys; the direction must be non-zero.
    Frame({At(Kind::Down, centre + Vec2{5, 0})}, {1, 0});
    ExpectNear(eng.input().Move(), {1, 0}, "a joystick in its dead zone falls back to the keys");
}

TEST_F(JoystickTest, APointerThatWentDownOnItStaysCapturedOutsideItsArea) {
    Frame({At(Kind::Down, centre)});
    // Over the fire button and off the top of the screen: still the joystick's.
    Frame({At(Kind::Move, {810, 1440})});
    // The finger is 540 pixels right of the centre, well past the radius, so the direction is
    // clamped to length 1.
    ExpectNear(stick->Direction(), {1, 0});
    Frame({At(Kind::Move, {270, -500})});
    ExpectNear(stick->Direction(), {0, 1});
    Frame({At(Kind::Up, {810, 1440})});
    EXPECT_EQ(fireClicks, 0) << "letting go over the button is not a click";
    ExpectNear(stick->Direction(), {0, 0});

    // A press that starts elsewhere does not take the joystick when it slides over it.
    Frame({At(Kind::Down, {800, 200}), At(Kind::Move, centre + Vec2{100, 0})});
    EXPECT_FALSE(stick->IsHeld());
    ExpectNear(stick->Direction(), {0, 0});
    Frame({At(Kind::Up, centre)});
}

TEST_F(JoystickTest, ASecondFingerPressesFireWithoutStealingTheJoystick) {
    Frame({At(Kind::Down, centre, 1), At(Kind::Move, centre + Vec2{-200, 0}, 1)});
    // The steps below depend on finger 1 being the owner, so the test stops here if it is not.
    ASSERT_EQ(stick->PointerId(), 1);
    // Finger 2 lands on the joystick too, moves and lifts: finger 1 keeps steering.
    Frame({At(Kind::Down, centre + Vec2{0, -150}, 2), At(Kind::Move, centre + Vec2{0, -200}, 2)});
    EXPECT_EQ(stick->PointerId(), 1);
    ExpectNear(stick->Direction(), {-1, 0});
    Frame({At(Kind::Up, centre + Vec2{0, -200}, 2)});
    EXPECT_TRUE(stick->IsHeld());
    ExpectNear(stick->Direction(), {-1, 0});

    // Finger 2 taps fire while finger 1 moves the joystick in the same frame.
    Frame({At(Kind::Down, {810, 1440}, 2), At(Kind::Move, centre + Vec2{0, 200}, 1),
           At(Kind::Up, {810, 1440}, 2)});
    // Events of the two fingers are interleaved: press by 2, move by 1, lift by 2. The click
    // counts only if press and lift are paired by pointer id. The move went 200 pixels down the
    // screen, which is (0, -1) with y up.
    EXPECT_EQ(fireClicks, 1);
    ExpectNear(stick->Direction(), {0, -1});
    Frame({At(Kind::Up, centre, 1)});
    EXPECT_FALSE(stick->IsHeld());
    ExpectNear(eng.input().Move(), {0, 0});
}

TEST_F(JoystickTest, ScalesWithTheScreenAndLetsGoWhenHidden) {
    eng.input().screenSize = {540, 960}; // half size: centre at (135, 720), radius 100
    Frame({At(Kind::Down, {135 + 50, 720})});
    ExpectNear(stick->Direction(), {0.5f, 0});
    // The canvas is drawn at half scale, so 50 screen pixels are 50 / 0.5 = 100 reference pixels.
    // The direction is a ratio, 50 of a radius of 100, and does not depend on the scale.
    ExpectNear(Handle(), {100, 0}, "the handle moves in reference pixels");
    // Hiding releases the finger at once, before another tick. The lift that follows arrives while
    // the joystick is hidden, and a new press must still work once it is shown again.
    stick->gameObject().SetActive(false);
    EXPECT_FALSE(stick->IsHeld());
    ExpectNear(eng.input().Move(), {0, 0}, "a hidden joystick stops the fighter");
    Frame({At(Kind::Up, {135 + 50, 720})});
    stick->gameObject().SetActive(true);
    Frame({At(Kind::Down, {135, 720 - 100})});
    ExpectNear(stick->Direction(), {0, 1});
}

// A touch session recorded as lines and replayed into a fresh engine with the same screen gives the
// same move frame for frame.
TEST_F(JoystickTest, ARecordedTouchStreamReplaysTheSameMoves) {
    // Collects the move after each tick. The engine is a parameter so that the live and the
    // replayed run go through the same steps.
    auto session = [this](Engine& e, const std::vector<InputFrame>& frames) {
        std::vector<Vec2> moves;
        for (const InputFrame& f : frames) {
            e.input().Submit(f);
            e.Tick(1.f / 60.f);
            moves.push_back(e.input().Move());
        }
        return moves;
    };
    std::vector<InputFrame> frames;
    for (int i = 0; i < 40; ++i) {
        InputFrame f;
        // The keys alternate between down and nothing, so the frames where the joystick gives no
        // direction also carry a pattern that the replay must match.
        f.move = i % 2 ? Vec2{0, -1} : Vec2{};
        if (i == 5) {
            f.pointer.push_back(At(Kind::Down, centre, 1));
        } else if (i > 5 && i < 30) {
            // The finger slides from x = -58 at frame 6 to 103 at frame 29. Its constant 33.3
            // pixels of y are 0.17 of the radius, so it stays outside the dead zone even as x
            // passes zero.
            f.pointer.push_back(At(Kind::Move, centre + Vec2{static_cast<float>(i * 7 - 100), 33.3f}, 1));
        } else if (i == 30) {
            f.pointer.push_back(At(Kind::Up, centre, 1));
        }
        frames.push_back(f);
    }
    std::vector<Vec2> live = session(eng, frames);

    std::vector<InputFrame> replay;
    for (const InputFrame& f : frames) {
        replay.push_back(*InputRecord::Deserialize(InputRecord::Serialize(f)));
    }
    // The setup has to repeat the size, anchor and dead zone of the fixture, since they decide how
    // a touch becomes a move. The fire button can be left out because this stream never touches
    // it.
    Engine other{EngineConfig{}};
    other.AddSystem<UISystem>();
    Canvas* c = CreateCanvas("HUD");
    CreateJoystick("Joystick", &c->gameObject(), {0.25f, 0.25f}, {400, 400})->deadZone = 0.1f;
    EXPECT_EQ(session(other, replay), live);
    // Guards against two runs that agree merely because nothing happened: x goes from -37 to -30
    // between these frames.
    EXPECT_NE(live[10], live[9]) << "the joystick moved during the session";
}

} // namespace
