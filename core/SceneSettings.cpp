/*
 * Reads the JSON content behind the scenes and copes with bad files by logging or skipping them
 * instead of passing parse errors on. Both public functions load through the same helper, which
 * reports failure as a bool with a text. One returns a single scene's object, the other walks the
 * config files and gathers arena names into a set, which sorts them and drops repeats.
 */
#include "core/SceneSettings.h"

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

#include <fstream>
#include <set>
#include <sstream>

namespace Orb {

namespace fs = std::filesystem;

namespace {

// Parse exceptions end here as false plus their text; out is assigned only after a successful
// parse, so a failure leaves it as it was.
bool ReadJsonFile(const fs::path& file, nlohmann::ordered_json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    try {
        std::stringstream text;
        text << in.rdbuf();
        out = engine::ParseJsonLimited(text.str());
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Searches objects and arrays at any depth. A "SceneNames" array is taken as a list and not
// searched further: ["X", "", 3, "X"] adds just "X". Under that name, a value of another type is
// searched like the rest.
void CollectSceneNames(const nlohmann::ordered_json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "SceneNames" && it.value().is_array()) {
                for (const auto& name : it.value()) {
                    if (name.is_string() && !name.get<std::string>().empty()) {
                        out.insert(name.get<std::string>());
                    }
                }
            } else {
                CollectSceneNames(it.value(), out);
            }
        }
    } else if (j.is_array()) {
        for (const auto& e : j) {
            CollectSceneNames(e, out);
        }
    }
}

} // namespace

nlohmann::ordered_json ReadSceneSettings(const fs::path& contentDir, const std::string& scene) {
    const fs::path file = contentDir / "scenes" / (scene + ".json");
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        engine::Log::Warning("Scene settings file is missing, defaults are used", file.string());
        return nlohmann::ordered_json::object();
    }
    nlohmann::ordered_json j;
    std::string error;
    // A file that parses to something other than an object leaves error empty, which is how the
    // message below tells the two cases apart.
    if (!ReadJsonFile(file, j, error) || !j.is_object()) {
        engine::Log::Error("Scene settings cannot be read, defaults are used: " +
                               (error.empty() ? "not an object" : error),
                           file.string());
        return nlohmann::ordered_json::object();
    }
    return j;
}

std::vector<std::string> FindArenaSceneNames(const fs::path& contentDir) {
    std::set<std::string> names;
    const fs::path dir = contentDir / "configs";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return {};
    }
    std::set<fs::path> files; // sorted, so the scan is the same on every machine
    // Looks at the folder's own files only, not at subfolders.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.insert(entry.path());
        }
    }
    for (const auto& file : files) {
        nlohmann::ordered_json j;
        std::string error;
        // A broken file is reported by the registry that owns it; here it only adds no arena.
        if (ReadJsonFile(file, j, error)) {
            CollectSceneNames(j, names);
        }
    }
    return {names.begin(), names.end()};
}

} // namespace Orb
