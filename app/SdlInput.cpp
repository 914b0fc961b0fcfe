/*
 * Turns SDL's event queue into one frame of engine input. Poll drives it all: it stores the window
 * and output size, drains the events through HandleEvent, adds the held keys, then lets the key
 * and pad maps turn what was gathered into actions. Mouse and finger positions both end up in
 * output pixels, and controller events pass through HandleController into the pad state, which
 * outlives the frame. The finger and controller tables also persist between polls, so an up or
 * removed event finds the entry its down or added event made.
 */
#include "app/SdlInput.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>

namespace app {

using engine::Log;
using engine::PadAxis;
using engine::PadButton;

namespace {

// Buttons without a case give nullopt, which HandleController takes as "ignore this event".
std::optional<PadButton> ToPadButton(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    default:
        return std::nullopt;
    }
}

// The right stick and the left trigger have no case here, so their motion is dropped.
std::optional<PadAxis> ToPadAxis(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return PadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlInput::SdlInput() {
    // A touch also makes a mouse event (with which == SDL_TOUCH_MOUSEID) for programs that read only
    // the mouse; we read both, so those are dropped below. The reverse (touch events made up from the
    // mouse) is switched off, and dropped as well where a platform ignores the hint.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlInput::~SdlInput() {
    // Controllers are closed while their subsystem is still running, so this loop must stay ahead
    // of the quit below.
    for (auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    controllers_.clear();
    // SDL counts subsystem starts, so only a start that succeeded is paired with a quit.
    if (controllersStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Mouse events come in window units, which are fewer than the output pixels on a HiDPI display:
// with a 540 wide window and 1080 pixels of output, x = 100 becomes 200. Without a window, or with
// a zero size, the scale is 1 and nothing is divided by zero.
engine::Vec2 SdlInput::ToPixels(float windowX, float windowY) const {
    int w = 0, h = 0;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    float sx = w > 0 ? static_cast<float>(outputW_) / static_cast<float>(w) : 1.f;
    float sy = h > 0 ? static_cast<float>(outputH_) / static_cast<float>(h) : 1.f;
    return {windowX * sx, windowY * sy};
}

// A known finger keeps its id until it lifts. Ids start at 1 because the mouse is pointer 0. With
// fingers 1 and 2 down, lifting the first frees 1, and the next new finger takes it.
int32_t SdlInput::FingerId(int64_t sdlFinger) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) {
        return it->second;
    }
    // The smallest free id from 1, so ids stay small and a replay reads the same ones.
    int32_t id = 1;
    while (std::ranges::any_of(fingers_, [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    fingers_[sdlFinger] = id;
    return id;
}

void SdlInput::HandleEvent(const SDL_Event& e, engine::InputFrame& frame) {
    using Kind = engine::PointerEvent::Kind;
    // Only the last queued event is compared, so a move never jumps over a press or release, and
    // the moves of two fingers that alternate all stay.
    auto pointer = [&frame](Kind kind, engine::Vec2 p, int32_t id) {
        // Consecutive moves of one pointer within one frame collapse into the last one.
        if (kind == Kind::Move && !frame.pointer.empty() && frame.pointer.back().kind == Kind::Move &&
            frame.pointer.back().id == id) {
            frame.pointer.back().position = p;
        } else {
            frame.pointer.push_back({kind, p, id});
        }
    };
    // SDL gives finger positions as 0 to 1 shares of the window, so they scale straight by the
    // output size and need no ToPixels.
    auto fingerAt = [this](const SDL_TouchFingerEvent& f) {
        return engine::Vec2{f.x * static_cast<float>(outputW_), f.y * static_cast<float>(outputH_)};
    };
    switch (e.type) {
    case SDL_QUIT:
        if (onQuit) {
            onQuit();
        }
        break;
    // Phones give a few milliseconds here; saving at once is what keeps the progress.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_TERMINATING:
        if (onSuspend) {
            onSuspend();
        }
        // Entering the background raises two events, so both callbacks can run twice in a row and
        // must bear it. Termination only saves, as there is nothing to come back to.
        if (e.type != SDL_APP_TERMINATING && onPause) {
            onPause(true);
        }
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (onPause) {
            onPause(false);
        }
        break;
    case SDL_WINDOWEVENT:
        // A minimised or hidden window is a desktop app in the background.
        if (onPause) {
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                onPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                onPause(false);
            }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            pointer(Kind::Move, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
        }
        break;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
            pointer(Kind::Down, fingerAt(e.tfinger), FingerId(e.tfinger.fingerId));
        }
        break;
    case SDL_FINGERMOTION:
        // A finger whose press was not recorded is ignored, which also means the [] lookup never
        // inserts an entry.
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && fingers_.contains(e.tfinger.fingerId)) {
            pointer(Kind::Move, fingerAt(e.tfinger), fingers_[e.tfinger.fingerId]);
        }
        break;
    case SDL_FINGERUP:
        if (auto it = fingers_.find(e.tfinger.fingerId);
            e.tfinger.touchId != SDL_MOUSE_TOUCHID && it != fingers_.end()) {
            // The id is read before the erase, which frees it for the next finger.
            pointer(Kind::Up, fingerAt(e.tfinger), it->second);
            fingers_.erase(it);
        }
        break;
    case SDL_KEYDOWN:
        // Auto-repeat of a held key is skipped; holding is reported by the keyboard scan in Poll.
        if (e.key.repeat == 0) {
            // The phone's back key reads as Escape, as on a desktop.
            SDL_Keycode sym = e.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : e.key.keysym.sym;
            if (const char* name = SDL_GetKeyName(sym); name && *name) {
                frame.keysDown.emplace_back(name);
            }
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandleController(e);
        break;
    default:
        break;
    }
}

void SdlInput::HandleController(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // which is a device index here, an instance id everywhere else.
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) {
            Log::Warning("A game controller could not be opened", SDL_GetError());
            break;
        }
        // The instance id is the key shared by controllers_ and pads_, and the one that later
        // axis, button and removal events carry.
        int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (controllers_.contains(id)) {
            SDL_GameControllerClose(c); // already open: SDL counts opens, keep one
            break;
        }
        controllers_[id] = c;
        const char* name = SDL_GameControllerName(c);
        pads_.Added(id, name ? name : "game controller");
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
            // The pad state is told first, since the erase below invalidates the iterator.
            pads_.Removed(it->first);
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (std::optional<PadAxis> axis = ToPadAxis(e.caxis.axis)) {
            // SDL axes run from -32768 to 32767, so full left would give about -1.00003 without
            // the clamp. A trigger starts at 0 and gives 0 to 1.
            pads_.Axis(e.caxis.which, *axis,
                       std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f));
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (std::optional<PadButton> button = ToPadButton(e.cbutton.button)) {
            pads_.Button(e.cbutton.which, *button, e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    default:
        break;
    }
}

void SdlInput::Poll(engine::Engine& engine, SDL_Window* window, int outputW, int outputH,
                    engine::InputFrame& frame) {
    // Set before any event is handled, because ToPixels and the finger scaling read these members.
    window_ = window;
    outputW_ = outputW;
    outputH_ = outputH;
    if (!controllersTried_) {
        // Controllers already plugged in arrive as added events on the next poll.
        controllersTried_ = true;
        // Tried once only: after a failure, mouse, touch and keys go on working without
        // controllers.
        controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllersStarted_) {
            Log::Warning("Game controllers are not available", SDL_GetError());
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e, frame);
    }
    int n = 0;
    // SDL owns this array and updates it as events are pumped, so it is read after the loop above.
    const Uint8* keys = SDL_GetKeyboardState(&n);
    for (int sc = 0; sc < n; ++sc) {
        if (!keys[sc]) {
            continue;
        }
        // The array is indexed by physical key; going through the keycode gives names in the
        // current layout, the same kind that keysDown holds.
        const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)));
        if (name && *name) {
            frame.keysHeld.emplace_back(name);
        }
    }
    // Mapping comes last, once the frame holds this poll's presses and held keys and pads_ has
    // taken in its controller events.
    engine.input().keyMap.Apply(frame);
    pads_.Apply(frame, engine.input().padMap);
    engine.input().gamepadsConnected = static_cast<int>(pads_.Count());
}

} // namespace app
