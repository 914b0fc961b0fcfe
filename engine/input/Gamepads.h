#pragma once
// Game controllers as battle input, fed by the front end from its controller events and read into the
// frame record once a frame: the left stick moves (with a dead zone); the buttons do what the
// controller's key map binds them to (by default A or the right trigger fires, X, Y and B are the
// first three skills, Start goes back), and each press is named in the frame's padDown. Several controllers
// merge (the longest stick, any button). A controller that goes away mid-battle is logged and its stick and
// buttons are released at once, so the fighter stops; plugging it in again simply adds it back.

#include "engine/core/Math.h"
#include "engine/input/KeyMap.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct InputFrame;

enum class PadButton { A, B, X, Y, Start, Count };
enum class PadAxis { LeftX, LeftY, RightTrigger, Count };

// "A", "B", "X", "Y", "Start"; the right trigger reads as the button "RT".
const char* PadButtonName(PadButton button);
inline constexpr const char* kRightTriggerName = "RT";

class Gamepads {
public:
    // Stick deflection (0..1) below which the stick reads as centred; above it the move is rescaled
    // so it still starts from zero.
    float deadZone = 0.25f;
    // A trigger pulled further than this (0..1) holds fire.
    float triggerThreshold = 0.5f;

    void Added(int32_t id, std::string name);
    void Removed(int32_t id);
    // Sticks in -1..1 as controllers report them (+y is pulled toward the player), triggers in 0..1.
    // Events of a controller that was never added are ignored.
    void Axis(int32_t id, PadAxis axis, float value);
    void Button(int32_t id, PadButton button, bool down);

    // Adds this frame's controller actions to the frame: the longer move, and what map binds the
    // buttons held and pressed since the last call to (fire, back, skills); the presses are also
    // named in the frame's padDown.
    void Apply(InputFrame& frame, const KeyMap& map = KeyMap::ControllerDefaults());

    size_t Count() const { return pads_.size(); }
    bool Has(int32_t id) const { return pads_.contains(id); }
    // The left stick of all controllers after the dead zone (+y is up).
    Vec2 Move() const;

private:
    struct Pad {
        std::string name;
        float axes[static_cast<int>(PadAxis::Count)] = {};
        bool held[static_cast<int>(PadButton::Count)] = {};
        bool pressed[static_cast<int>(PadButton::Count)] = {}; // since the last Apply
        bool triggerHeld = false;
        bool triggerPressed = false; // since the last Apply
    };
    Vec2 StickOf(const Pad& pad) const;

    std::map<int32_t, Pad> pads_; // ordered: merging does not depend on hash order
};

} // namespace engine
