#pragma once
// SDL events into one engine input frame: mouse, touch and keyboard. Lifecycle events (quit, going to
// the background) are passed to the front end through callbacks, since saving is its business.

#include "engine/input/Input.h"

#include <cstdint>
#include <functional>

struct SDL_Window;
union SDL_Event;

namespace app {

class SdlInput {
public:
    // Pumps every pending SDL event into the frame, then adds the held keys and the move vector.
    // outputW/H are the renderer's pixels, which the engine's screen is measured in.
    void Poll(SDL_Window* window, int outputW, int outputH, engine::InputFrame& frame);

    std::function<void()> onQuit;
    std::function<void()> onSuspend;

private:
    void HandleEvent(const SDL_Event& e, engine::InputFrame& frame);
    engine::Vec2 ToPixels(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    int outputW_ = 0, outputH_ = 0;
    int64_t finger_ = -1; // the finger that drives the pointer
};

} // namespace app
