#pragma once
// What main needs from a front end: input for the next frame, drawing, pacing and a save hook for when
// the app goes away. The SDL front end opens a window; the null one runs the same game headless.

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldDrawList.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

// Where the picture of a sprite address is: still loading, unknown, or a file.
struct SpriteFile {
    enum class State { Pending, Missing, Ready };
    State state = State::Missing;
    std::filesystem::path path;
};
using SpriteResolver = std::function<SpriteFile(const std::string& address)>;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Gathers everything that happened since the last call into one input frame and sets the engine's
    // screen size. False once the user has closed the window.
    virtual bool Poll(engine::Engine& engine, engine::InputFrame& frame) = 0;
    // Draws the current state; with a path, also saves what was drawn as a PNG (false on failure).
    virtual bool Present(engine::Engine& engine, const std::filesystem::path& screenshot = {}) = 0;
    // Waits for the next frame and returns the real time since the last one (capped).
    virtual float NextFrameDelta() = 0;

    // What the last Present drew: the world under the main camera, then the UI (both front ends
    // keep them, so tests read exactly what is on screen).
    const engine::WorldDrawList& LastWorldList() const { return lastWorld_; }
    const engine::DrawList& LastUiList() const { return lastUi_; }

    // Called when the app is about to go to the background or to close: save now.
    std::function<void()> onSuspend;
    // Called when the app goes to the background (true) or comes back (false).
    std::function<void(bool)> onPause;
    SpriteResolver resolveSprite;

protected:
    void CollectLists(engine::Engine& engine) {
        lastWorld_ = engine::CollectWorldDrawList(engine);
        lastUi_ = engine::CollectUiDrawList(engine);
    }
    engine::WorldDrawList lastWorld_;
    engine::DrawList lastUi_;
};

} // namespace app
