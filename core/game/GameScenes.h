#pragma once
// The scenes the game builds in code: the loading scene, the lobby and the arenas.

#include <string>

namespace engine {
class Engine;
}

namespace Orb {

inline constexpr const char* LoadingSceneName = "Loading";
inline constexpr const char* LobbySceneName = "Lobby";

void BuildLoadingScene(engine::Engine& engine);
void BuildLobbyScene(engine::Engine& engine);
void BuildArenaScene(engine::Engine& engine, const std::string& arenaName);

} // namespace Orb
