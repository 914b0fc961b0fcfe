#pragma once
// The engine's own systems every run adds before the game registers anything that may need them.

namespace engine {
class Engine;
}

namespace app {

void AddEngineSystems(engine::Engine& eng);

} // namespace app
