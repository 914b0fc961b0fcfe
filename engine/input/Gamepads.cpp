/*
 * Keeps the last known state of each connected controller and folds it into the frame record.
 * Events update held state and latch presses between frames; Apply then merges all controllers,
 * runs their button names through the key map and clears the latches. Because it consumes the
 * presses, a second call in the same frame would see only what is still held.
 */
#include "engine/input/Gamepads.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

size_t Index(PadButton b) {
    return static_cast<size_t>(b);
}

constexpr std::array<const char*, static_cast<size_t>(PadButton::Count)> kButtonNames{"A", "B", "X", "Y",
                                                                                      "Start"};

} // namespace

const char* PadButtonName(PadButton button) {
    return Index(button) < kButtonNames.size() ? kButtonNames[Index(button)] : "";
}

void Gamepads::Added(int32_t id, std::string name) {
    // A repeated add keeps the existing entry, with its axes and held buttons.
    if (pads_.contains(id)) {
        return;
    }
    // Logged before the move below, which leaves name unspecified.
    Log::Info("Game controller connected", name);
    pads_[id].name = std::move(name);
}

void Gamepads::Removed(int32_t id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) {
        return;
    }
    Log::Warning("Game controller disconnected", it->second.name);
    pads_.erase(it);
}

void Gamepads::Axis(int32_t id, PadAxis axis, float value) {
    auto it = pads_.find(id);
    int i = static_cast<int>(axis);
    // NaN is refused here because it would pass through the clamp, whose comparisons are all false
    // for it.
    if (it == pads_.end() || i < 0 || i >= static_cast<int>(PadAxis::Count) || std::isnan(value)) {
        return;
    }
    float lo = axis == PadAxis::RightTrigger ? 0.f : -1.f;
    Pad& pad = it->second;
    pad.axes[i] = math::Clamp(value, lo, 1.f);
    if (axis == PadAxis::RightTrigger) {
        const bool held = pad.axes[i] > triggerThreshold;
        // Latches the rising edge: with a threshold of 0.5, values 0.2, 0.7, 0.3 between two Apply
        // calls end with the trigger released but the press still recorded.
        pad.triggerPressed = pad.triggerPressed || (held && !pad.triggerHeld);
        pad.triggerHeld = held;
    }
}

void Gamepads::Button(int32_t id, PadButton button, bool down) {
    auto it = pads_.find(id);
    if (it == pads_.end() || Index(button) >= Index(PadButton::Count)) {
        return;
    }
    Pad& pad = it->second;
    // A repeated down event without a release in between is not a new press.
    if (down && !pad.held[Index(button)]) {
        pad.pressed[Index(button)] = true;
    }
    pad.held[Index(button)] = down;
}

Vec2 Gamepads::StickOf(const Pad& pad) const {
    // Up on the stick is +y in the arena.
    Vec2 raw{pad.axes[static_cast<int>(PadAxis::LeftX)], -pad.axes[static_cast<int>(PadAxis::LeftY)]};
    float length = raw.Length();
    // The second test keeps a zero length out of the division below even if deadZone is negative.
    if (length <= deadZone || length <= 0) {
        return {};
    }
    // With a dead zone of 0.25, a deflection of 0.625 gives 0.375 / 0.75 = 0.5. A diagonal longer
    // than 1 is capped at 1, and the lower bound on the divisor covers a dead zone of 1.
    float scaled = std::min(1.f, (length - deadZone) / std::max(1e-6f, 1.f - deadZone));
    return raw * (scaled / length);
}

Vec2 Gamepads::Move() const {
    Vec2 best;
    for (const auto& [id, pad] : pads_) {
        Vec2 v = StickOf(pad);
        // Strictly longer, so on a tie the controller with the lowest id wins.
        if (v.SqrLength() > best.SqrLength()) {
            best = v;
        }
    }
    return best;
}

void Gamepads::Apply(InputFrame& frame, const KeyMap& map) {
    if (Vec2 v = Move(); v.SqrLength() > frame.move.SqrLength()) {
        frame.move = v;
    }
    // The buttons as keys of the controller's map; the stick is not a key, so a map that binds a
    // move to a button adds to it rather than replacing it.
    InputFrame buttons;
    for (auto& [id, pad] : pads_) {
        for (size_t b = 0; b < kButtonNames.size(); ++b) {
            if (pad.held[b]) {
                buttons.keysHeld.emplace_back(kButtonNames[b]);
            }
            if (pad.pressed[b]) {
                buttons.keysDown.emplace_back(kButtonNames[b]);
            }
        }
        if (pad.triggerHeld) {
            buttons.keysHeld.emplace_back(kRightTriggerName);
        }
        if (pad.triggerPressed) {
            buttons.keysDown.emplace_back(kRightTriggerName);
        }
        // Presses last for one Apply; held buttons stay until their release event or the
        // controller's removal.
        std::ranges::fill(pad.pressed, false);
        pad.triggerPressed = false;
    }
    // Must come before the loop that moves the names out of buttons.keysDown.
    map.Apply(buttons);
    if (buttons.move.SqrLength() > frame.move.SqrLength()) {
        frame.move = buttons.move;
    }
    frame.fire = frame.fire || buttons.fire;
    frame.back = frame.back || buttons.back;
    for (int32_t skill : buttons.skills) {
        if (std::ranges::find(frame.skills, skill) == frame.skills.end()) {
            frame.skills.push_back(skill);
        }
    }
    // Two controllers pressing A in the same frame give a single "A".
    for (std::string& name : buttons.keysDown) {
        if (std::ranges::find(frame.padDown, name) == frame.padDown.end()) {
            frame.padDown.push_back(std::move(name));
        }
    }
}

} // namespace engine
