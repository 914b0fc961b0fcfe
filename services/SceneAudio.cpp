/*
 * Loads a scene's clip names and music name from a JSON file into a component, which passes itself
 * to the sound player when it starts. AddToScene creates the object and fills it through ReadList;
 * Start then reads bHasList to decide what the player gets.
 */
#include "services/SceneAudio.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "services/Audio.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Lumo {

std::filesystem::path SceneAudio::ListPath(const std::filesystem::path& ContentDir,
                                           const std::string& ListName) {
    return ContentDir / "sounds" / "scenes" / (ListName + ".json");
}

// Values are gathered in locals and moved to Out only after every check passed, so a failed read
// leaves Out as it was. Both keys are optional: {} is a valid list with no clips and no music.
bool SceneAudio::ReadList(const std::filesystem::path& File, SceneSoundList& Out, std::string& Error) {
    std::ifstream in(File);
    if (!in) {
        Error = "no sound list at " + File.string();
        return false;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        Error = std::string("not JSON: ") + e.what();
        return false;
    }
    if (!j.is_object()) {
        Error = "a sound list must be a JSON object";
        return false;
    }
    std::vector<std::string> clips;
    if (auto it = j.find("AllClips"); it != j.end()) {
        if (!it->is_array()) {
            Error = "'AllClips' must be a list of clip names";
            return false;
        }
        for (const auto& c : *it) {
            // One entry of another type rejects the whole list; ["A", 5] fails instead of giving
            // just "A".
            if (!c.is_string()) {
                Error = "'AllClips' must be a list of clip names";
                return false;
            }
            clips.push_back(c.get<std::string>());
        }
    }
    std::string music;
    // A null here counts as no music, whereas a null 'AllClips' is an error.
    if (auto it = j.find("BGMusic"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) {
            Error = "'BGMusic' must be a clip name";
            return false;
        }
        music = it->get<std::string>();
    }
    Out.AllClips = std::move(clips);
    Out.BGMusic = std::move(music);
    return true;
}

SceneAudio* SceneAudio::AddToScene(const std::string& ListName) {
    auto* a = engine::GameObject::Create("SceneAudio")->AddComponent<SceneAudio>();
    std::string error;
    SceneSoundList list;
    a->bHasList = ReadList(ListPath(a->engine().contentDir(), ListName), list, error);
    if (a->bHasList) {
        a->AllClips = std::move(list.AllClips);
        a->BGMusic = std::move(list.BGMusic);
    } else {
        // The component is still returned after a failure, with empty lists and bHasList false.
        engine::Log::Error("Scene sound list cannot be read: " + error, ListName);
    }
    return a;
}

void SceneAudio::Start() {
    if (Audio* a = Audio::I()) {
        // The player receives a null list when reading failed. Without a player nothing happens.
        a->InitSoundTableForScene(bHasList ? this : nullptr);
    }
}

} // namespace Lumo
