/*
 * Keeps the latest axes and buttons of each connected controller and folds them into one frame
 * record. Events update that state as they arrive; Apply then merges all controllers with what the
 * frame already holds and clears the collected presses, so it should run once per frame. Move only
 * reads and may be called at any time.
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

} // namespace

void Gamepads::Added(int32_t id, std::string name) {
    if (pads_.contains(id)) {
        return;
    }
    // Logged before the next line moves the name away.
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
    // A NaN would pass through Clamp, so the event is dropped and the axis keeps its last value.
    if (it == pads_.end() || i < 0 || i >= static_cast<int>(PadAxis::Count) || std::isnan(value)) {
        return;
    }
    float lo = axis == PadAxis::RightTrigger ? 0.f : -1.f;
    it->second.axes[i] = math::Clamp(value, lo, 1.f);
}

void Gamepads::Button(int32_t id, PadButton button, bool down) {
    auto it = pads_.find(id);
    if (it == pads_.end() || Index(button) >= Index(PadButton::Count)) {
        return;
    }
    Pad& pad = it->second;
    // Only a change from up to down counts as a press, so repeated down events add none. Release
    // leaves the press set until Apply.
    if (down && !pad.held[Index(button)]) {
        pad.pressed[Index(button)] = true;
    }
    pad.held[Index(button)] = down;
}

Vec2 Gamepads::StickOf(const Pad& pad) const {
    // Up on the stick is +y in the arena.
    Vec2 raw{pad.axes[static_cast<int>(PadAxis::LeftX)], -pad.axes[static_cast<int>(PadAxis::LeftY)]};
    float length = raw.Length();
    if (length <= deadZone || length <= 0) {
        return {};
    }
    // With a dead zone of 0.25, length 0.625 becomes 0.375 / 0.75 = 0.5. The cap handles diagonals
    // longer than 1, the max a dead zone of 1.
    float scaled = std::min(1.f, (length - deadZone) / std::max(1e-6f, 1.f - deadZone));
    return raw * (scaled / length);
}

Vec2 Gamepads::Move() const {
    Vec2 best;
    for (const auto& [id, pad] : pads_) {
        Vec2 v = StickOf(pad);
        if (v.SqrLength() > best.SqrLength()) {
            best = v;
        }
    }
    return best;
}

void Gamepads::Apply(InputFrame& frame) {
    // The longer move wins rather than the sum; on a tie the frame's own move stays.
    if (Vec2 v = Move(); v.SqrLength() > frame.move.SqrLength()) {
        frame.move = v;
    }
    constexpr std::array<PadButton, 3> kSkills{PadButton::X, PadButton::Y, PadButton::B};
    for (auto& [id, pad] : pads_) {
        // Checking pressed as well catches a tap that was released before this call.
        frame.fire = frame.fire || pad.held[Index(PadButton::A)] || pad.pressed[Index(PadButton::A)] ||
                     pad.axes[static_cast<int>(PadAxis::RightTrigger)] > triggerThreshold;
        frame.back = frame.back || pad.pressed[Index(PadButton::Start)];
        for (size_t i = 0; i < kSkills.size(); ++i) {
            auto index = static_cast<int32_t>(i);
            // A skill already in the frame, from a key or another controller, is not added twice.
            if (pad.pressed[Index(kSkills[i])] &&
                std::ranges::find(frame.skills, index) == frame.skills.end()) {
                frame.skills.push_back(index);
            }
        }
        std::ranges::fill(pad.pressed, false);
    }
}

} // namespace engine
