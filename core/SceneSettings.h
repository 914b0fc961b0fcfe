#pragma once
// Tunables of the scenes the game builds in code (content/scenes/<Scene>.json), and the arena names
// that the combat settings refer to.

#include "core/JsonRecord.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Orb {

// The scene's settings object; empty when the file is missing, and empty with an error line when it
// is not a JSON object.
nlohmann::ordered_json ReadSceneSettings(const std::filesystem::path& contentDir, const std::string& scene);

// Every name listed under "SceneNames" anywhere in content/configs/*.json, sorted, without repeats.
std::vector<std::string> FindArenaSceneNames(const std::filesystem::path& contentDir);

// content/scenes/Loading.json
struct FLoadingSceneSettings {
    bool bWait = true;
    // Seconds the loading bar takes.
    float WaitTime = 2.f;
};

constexpr auto JsonFieldsOf(const FLoadingSceneSettings*) {
    using namespace Lumo::JsonFields;
    return Record("Loading", Field("bWait", &FLoadingSceneSettings::bWait),
                  Field("WaitTime", &FLoadingSceneSettings::WaitTime).Min(0).Max(60));
}

// content/scenes/Lobby.json: the simulated opponent search takes a random time in this range.
struct FLobbySceneSettings {
    float SearchTimeMin = 3.f;
    float SearchTimeMax = 6.f;
};

constexpr auto JsonFieldsOf(const FLobbySceneSettings*) {
    using namespace Lumo::JsonFields;
    return Record("Lobby", Field("SearchTimeMin", &FLobbySceneSettings::SearchTimeMin).Min(0).Max(60),
                  Field("SearchTimeMax", &FLobbySceneSettings::SearchTimeMax).Min(0).Max(60));
}

// The scene's settings as the record T; the defaults when the file is missing, and the defaults with
// an error line when it cannot be read as T.
template <class T> T ReadSceneRecord(const std::filesystem::path& contentDir, const std::string& scene) {
    const nlohmann::ordered_json settings = ReadSceneSettings(contentDir, scene);
    try {
        return settings.get<T>();
    } catch (const std::exception& e) {
        engine::Log::Error("Scene settings cannot be read, defaults are used: " + std::string(e.what()),
                           scene);
        return T{};
    }
}

} // namespace Orb
