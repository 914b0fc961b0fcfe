// SDL events pushed into SDL's own queue and read by the front end's input: each press arrives once,
// fingers get their own pointer ids, keys become actions through the key map. Needs no display.

#include "app/SdlInput.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using Kind = PointerEvent::Kind;

class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        input = std::make_unique<app::SdlInput>();
        Poll(); // starts controllers and drains what SDL queued at start
    }
    void TearDown() override {
        input.reset();
        SDL_Quit();
    }

    InputFrame Poll() {
        InputFrame f;
        input->Poll(eng, nullptr, 1000, 2000, f);
        return f;
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 42) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }

    Engine eng{EngineConfig{}};
    std::unique_ptr<app::SdlInput> input;
};

TEST_F(SdlInputTest, EachPressArrivesOnceWithItsPointerId) {
    // A touch and the mouse press SDL makes up from it; the mouse and the touch SDL makes up from it.
    Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Finger(SDL_FINGERDOWN, 1, 0.01f, 0.01f, SDL_MOUSE_TOUCHID);
    // A second finger, then both move and the first lifts.
    Finger(SDL_FINGERDOWN, 777, 0.1f, 0.5f);
    Finger(SDL_FINGERMOTION, 900, 0.6f, 0.25f);
    Finger(SDL_FINGERMOTION, 900, 0.7f, 0.25f); // moves of one finger collapse
    Finger(SDL_FINGERMOTION, 777, 0.2f, 0.5f);
    Finger(SDL_FINGERUP, 900, 0.7f, 0.25f);
    Finger(SDL_FINGERMOTION, 12345, 0.2f, 0.5f); // a finger that never went down
    std::vector<PointerEvent> want = {
        {Kind::Down, {500, 500}, 1}, {Kind::Down, {10, 20}, 0},    {Kind::Down, {100, 1000}, 2},
        {Kind::Move, {700, 500}, 1}, {Kind::Move, {200, 1000}, 2}, {Kind::Up, {700, 500}, 1},
    };
    EXPECT_EQ(Poll().pointer, want);

    // The first finger's id is free again; the second keeps its own.
    Finger(SDL_FINGERDOWN, 31, 0, 0);
    Finger(SDL_FINGERUP, 777, 0, 0);
    want = {{Kind::Down, {0, 0}, 1}, {Kind::Up, {0, 0}, 2}};
    EXPECT_EQ(Poll().pointer, want);
}

TEST_F(SdlInputTest, KeysBecomeActionsAndControllerEventsOfUnknownPadsAreHarmless) {
    Key(SDLK_ESCAPE);
    Key(SDLK_2);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 99;
    Push(removed);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 99;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = 32767;
    Push(axis);
    InputFrame f = Poll();
    EXPECT_EQ(f.keysDown, (std::vector<std::string>{"Escape", "2"}));
    EXPECT_TRUE(f.back);
    EXPECT_EQ(f.skills, (std::vector<int32_t>{1}));
    EXPECT_EQ(f.move, (Vec2{}));

    eng.input().keyMap.Bind(InputAction::Back, {"Backspace"});
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Poll().back) << "the player's key map decides";
}

// A virtual controller through SDL's own game controller path: plugged in, steered, unplugged
// mid-move (the fighter stops), plugged in again.
TEST_F(SdlInputTest, AControllerUnpluggedMidMoveStopsAndWorksWhenPluggedBackIn) {
    LogCapture log;
    auto plug = [] {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        return index;
    };
    int index = plug();
    if (index < 0) {
        GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
    }
    Poll(); // the added event opens it
    ASSERT_EQ(input->Gamepads().Count(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Game controller connected"));
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    InputFrame moving = Poll();
    EXPECT_EQ(moving.move, (Vec2{1, 0}));
    EXPECT_TRUE(moving.fire);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    InputFrame gone = Poll();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Game controller disconnected"));
    EXPECT_EQ(input->Gamepads().Count(), 0u);
    EXPECT_EQ(gone.move, (Vec2{}));
    EXPECT_FALSE(gone.fire);

    index = plug();
    ASSERT_GE(index, 0) << SDL_GetError();
    Poll();
    EXPECT_EQ(input->Gamepads().Count(), 1u);
    stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(Poll().move, (Vec2{0, 1}));
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    Poll();
}

} // namespace
