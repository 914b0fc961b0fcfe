#pragma once
// SDL events into one engine input frame: mouse, touch, keyboard and game controllers. The front end
// only names things here (keys by SDL's key names, controller buttons); what they do in battle is
// decided in the engine (KeyMap, Gamepads). Each press arrives once: the mouse events SDL makes up from
// touches and the touch events it makes up from the mouse are dropped. Lifecycle events (quit, going to
// the background) go to the front end through callbacks, since saving is its business.

#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

class SdlInput {
public:
    // Sets SDL's touch and mouse hints; call before SDL_Init.
    SdlInput();
    ~SdlInput(); // closes the controllers; call before SDL_Quit
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Pumps every pending SDL event into the frame, adds the held keys, and maps keys and controllers
    // to the frame's actions. outputW/H are the renderer's pixels, which the engine's screen is
    // measured in.
    void Poll(engine::Engine& engine, SDL_Window* window, int outputW, int outputH,
              engine::InputFrame& frame);

    const engine::Gamepads& Gamepads() const { return pads_; }

    std::function<void()> onQuit;
    std::function<void()> onSuspend;
    // The app went to the background (true) or came back (false): minimised or restored on a desktop.
    std::function<void(bool)> onPause;

private:
    void HandleEvent(const SDL_Event& e, engine::InputFrame& frame);
    void HandleController(const SDL_Event& e);
    engine::Vec2 ToPixels(float windowX, float windowY) const;
    int32_t FingerId(int64_t sdlFinger);

    SDL_Window* window_ = nullptr;
    int outputW_ = 0, outputH_ = 0;
    bool controllersTried_ = false;
    bool controllersStarted_ = false;
    std::map<int64_t, int32_t> fingers_; // SDL finger -> pointer id (1, 2, ...) while it touches
    std::map<int32_t, _SDL_GameController*> controllers_; // by joystick instance id
    engine::Gamepads pads_;
};

} // namespace app
