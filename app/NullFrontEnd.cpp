/*
 * Runs the game with no display: polling pins a fixed screen size and never asks to quit, while
 * presenting still collects the draw lists and refuses screenshots.
 */
#include "app/NullFrontEnd.h"

#include "engine/core/Log.h"

namespace app {

bool NullFrontEnd::Poll(engine::Engine& engine, engine::InputFrame&) {
    engine.input().screenSize = {1080, 1920};
    return true;
}

bool NullFrontEnd::Present(engine::Engine& engine, const std::filesystem::path& screenshot) {
    CollectLists(engine);
    if (!screenshot.empty()) {
        engine::Log::Error("A screenshot needs a renderer; the null front end has none", screenshot.string());
        return false;
    }
    return true;
}

} // namespace app
