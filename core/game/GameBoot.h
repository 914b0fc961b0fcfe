#pragma once
// What the front end needs of the game: register its scenes and templates, open the first scene,
// save on quit or on going to the background, and the scripted player for --autoplay.

#include "core/tools/Autopilot.h"

namespace engine {
class Engine;
}

namespace Orb {

// Registers every scene and object template of the game with the engine (once per engine).
void RegisterGame(engine::Engine& engine);
// Opens the loading scene (applied on the next Tick).
void StartGame(engine::Engine& engine);
// Saves the player's state and writes the preferences store back to disk.
void SaveAll();
// `orb --check-content`: validates the engine's content folder, one line per problem on standard
// output; the exit code is 0 when the content is clean, else 1.
int CheckContent(engine::Engine& engine);

} // namespace Orb
