#pragma once
// Player input as data: one small record per frame, whoever produced it (window, autopilot, replay).

#include "engine/core/Math.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Down;
    Vec2 position; // screen pixels, origin at the top left
};

struct InputFrame {
    Vec2 move;                         // joystick or keys, length <= 1
    bool fire = false;                 // fire button held
    std::vector<PointerEvent> pointer; // in order of occurrence
    std::vector<std::string> keysDown; // keys pressed this frame ("Escape", "Space", ...)
    std::vector<std::string> keysHeld;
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
    const InputFrame& Frame() const { return current_; }
    Vec2 PointerPosition() const { return pointerPosition_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool GetKeyDown(const std::string& key) const {
        return std::find(current_.keysDown.begin(), current_.keysDown.end(), key) != current_.keysDown.end();
    }
    bool GetKey(const std::string& key) const {
        return std::find(current_.keysHeld.begin(), current_.keysHeld.end(), key) != current_.keysHeld.end();
    }

    // The screen in pixels (window drawable or the headless reference size).
    Vec2 screenSize{1080, 1920};

private:
    InputFrame pending_;
    InputFrame current_;
    Vec2 pointerPosition_;
    bool pointerHeld_ = false;
};

} // namespace engine
