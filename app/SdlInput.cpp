#include "app/SdlInput.h"

#include <SDL.h>

namespace app {

engine::Vec2 SdlInput::ToPixels(float windowX, float windowY) const {
    int w = 0, h = 0;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    float sx = w > 0 ? static_cast<float>(outputW_) / static_cast<float>(w) : 1.f;
    float sy = h > 0 ? static_cast<float>(outputH_) / static_cast<float>(h) : 1.f;
    return {windowX * sx, windowY * sy};
}

void SdlInput::HandleEvent(const SDL_Event& e, engine::InputFrame& frame) {
    using Kind = engine::PointerEvent::Kind;
    auto pointer = [&frame](Kind kind, engine::Vec2 p) {
        // Consecutive moves within one frame collapse into the last one.
        if (kind == Kind::Move && !frame.pointer.empty() && frame.pointer.back().kind == Kind::Move) {
            frame.pointer.back().position = p;
        } else {
            frame.pointer.push_back({kind, p});
        }
    };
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
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            pointer(Kind::Move, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
        if (finger_ < 0) {
            finger_ = static_cast<int64_t>(e.tfinger.fingerId);
            pointer(Kind::Down, fingerAt(e.tfinger));
        }
        break;
    case SDL_FINGERMOTION:
        if (static_cast<int64_t>(e.tfinger.fingerId) == finger_) {
            pointer(Kind::Move, fingerAt(e.tfinger));
        }
        break;
    case SDL_FINGERUP:
        if (static_cast<int64_t>(e.tfinger.fingerId) == finger_) {
            finger_ = -1;
            pointer(Kind::Up, fingerAt(e.tfinger));
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat == 0) {
            // The phone's back key reads as Escape, as on a desktop.
            SDL_Keycode sym = e.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : e.key.keysym.sym;
            if (const char* name = SDL_GetKeyName(sym); name && *name) {
                frame.keysDown.emplace_back(name);
            }
        }
        break;
    default:
        break;
    }
}

void SdlInput::Poll(SDL_Window* window, int outputW, int outputH, engine::InputFrame& frame) {
    window_ = window;
    outputW_ = outputW;
    outputH_ = outputH;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e, frame);
    }
    int n = 0;
    const Uint8* keys = SDL_GetKeyboardState(&n);
    for (int sc = 0; sc < n; ++sc) {
        if (!keys[sc]) {
            continue;
        }
        const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)));
        if (name && *name) {
            frame.keysHeld.emplace_back(name);
        }
    }
    auto held = [keys, n](SDL_Scancode a, SDL_Scancode b) {
        return (a < n && keys[a]) || (b < n && keys[b]);
    };
    // Up on the keyboard is +y in the arena.
    engine::Vec2 move{static_cast<float>(held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) -
                          static_cast<float>(held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)),
                      static_cast<float>(held(SDL_SCANCODE_W, SDL_SCANCODE_UP)) -
                          static_cast<float>(held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN))};
    frame.move = move.Length() > 1 ? move.Normalized() : move;
    frame.fire = held(SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE);
}

} // namespace app
