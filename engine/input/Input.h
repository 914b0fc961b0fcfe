#pragma once
// Player input as data: one small record per frame, whoever produced it (window, autopilot, replay).
// The front end maps devices (keys through the KeyMap, game controllers) to the record's actions before
// submitting it, so a recorded stream replays the same actions whatever the key map is by then. Pointer
// events are kept raw: the UI turns them into widget input (the on-screen joystick among it) inside the
// frame, the same way on every run.

#include "engine/core/Math.h"
#include "engine/input/KeyMap.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Down;
    Vec2 position;  // screen pixels, origin at the top left
    int32_t id = 0; // the mouse is 0; each touching finger has its own id while it touches

    bool operator==(const PointerEvent&) const = default;
};

struct InputFrame {
    Vec2 move;                         // keys or controller stick, length <= 1 (+y is up)
    bool fire = false;                 // fire held (key, controller button or trigger)
    bool back = false;                 // back or pause pressed this frame (Escape, phone back, Start)
    std::vector<int32_t> skills;       // skill buttons pressed this frame, by index (0 = first)
    std::vector<PointerEvent> pointer; // in order of occurrence
    std::vector<std::string> keysDown; // keys pressed this frame ("Escape", "Space", ...)
    std::vector<std::string> keysHeld;
    std::vector<std::string> padDown; // controller buttons pressed this frame ("A", "Start", "RT")

    bool operator==(const InputFrame&) const = default;
};

class Input {
public:
    // Called by the front end before each Tick; the frame is consumed by that Tick.
    void Submit(InputFrame frame) { pending_ = std::move(frame); }
    void BeginFrame() {
        current_ = std::move(pending_);
        pending_ = {};
        for (const auto& e : current_.pointer) {
            pointerPosition_ = e.position;
            if (e.kind == PointerEvent::Kind::Down) {
                pointerHeld_ = true;
            } else if (e.kind == PointerEvent::Kind::Up) {
                pointerHeld_ = false;
            }
        }
    }
    // The record of this frame, as it was submitted.
    const InputFrame& Frame() const { return current_; }
    Vec2 PointerPosition() const { return pointerPosition_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool GetKeyDown(const std::string& key) const {
        return std::find(current_.keysDown.begin(), current_.keysDown.end(), key) != current_.keysDown.end();
    }
    bool GetKey(const std::string& key) const {
        return std::find(current_.keysHeld.begin(), current_.keysHeld.end(), key) != current_.keysHeld.end();
    }

    // The move the game reads: the on-screen joystick while it points somewhere, else the record's
    // keys and controller. Valid from the input phase on (the joystick is updated while the UI routes
    // the frame's pointer events).
    Vec2 Move() const { return stickDirection_.SqrLength() > 0 ? stickDirection_ : current_.move; }
    bool Fire() const { return current_.fire; }
    bool Back() const { return current_.back; }
    bool SkillPressed(int index) const {
        return std::find(current_.skills.begin(), current_.skills.end(), index) != current_.skills.end();
    }

    // The on-screen joystick reports here whenever its direction changes (zero when released).
    void SetStick(Vec2 direction) { stickDirection_ = direction; }
    Vec2 Stick() const { return stickDirection_; }

    // The player's keys, read from the preferences when the engine starts. The front end applies it
    // to the keys it names before submitting the frame; a settings screen changes it and saves it.
    KeyMap keyMap;
    // The same for game controllers, whose keys are their buttons.
    KeyMap padMap = KeyMap::ControllerDefaults();
    // Game controllers plugged in now, as the front end last saw them (not part of the record).
    int gamepadsConnected = 0;

    // The screen in pixels (window drawable or the headless reference size).
    Vec2 screenSize{1080, 1920};

private:
    InputFrame pending_;
    InputFrame current_;
    Vec2 pointerPosition_;
    bool pointerHeld_ = false;
    Vec2 stickDirection_;
};

} // namespace engine
