#pragma once
// Tunables of the scenes the game builds in code (content/scenes/<Scene>.json), and the arena names
// that the combat settings refer to.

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

// A value of the settings, or the fallback when it is missing or of another type (logged).
template <class T> T SettingOr(const nlohmann::ordered_json& settings, const char* key, T fallback);

} // namespace Orb
