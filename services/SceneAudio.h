#pragma once
// A scene's sounds: the clips it plays (by clip name, content/sounds/<Name>.json) and its music. When
// it starts it hands itself to the sound player, which rebuilds its table from it.
//
// The lists are content: content/sounds/scenes/<Scene>.json {"AllClips": ["S_Coins_1", ...],
// "BGMusic": "M_Lobby"}.

#include "engine/object/Component.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Lumo {

// What a scene plays, as content gives it.
struct SceneSoundList {
    std::vector<std::string> AllClips;
    std::string BGMusic;
};

class SceneAudio : public engine::Component {
public:
    std::vector<std::string> AllClips;
    std::string BGMusic; // empty: the scene brings no music

    // Whether the list was read; a scene whose list is missing or broken is silent.
    bool bHasList = false;

    // An object "SceneAudio" in the active scene with the list of sounds/scenes/<ListName>.json.
    static SceneAudio* AddToScene(const std::string& ListName);
    // The list's file.
    static std::filesystem::path ListPath(const std::filesystem::path& ContentDir,
                                          const std::string& ListName);
    // Reads a list; false with the reason in Error.
    static bool ReadList(const std::filesystem::path& File, SceneSoundList& Out, std::string& Error);

protected:
    void Start() override;
};

} // namespace Lumo
