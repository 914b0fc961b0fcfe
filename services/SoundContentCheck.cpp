/*
 * Compares three sources that have to agree: the recipe files, the scene lists and the table of
 * sound UIDs. The first pass collects the names of the recipes that parse, the second turns each
 * scene list into the UIDs it can play, and the last holds the table against both results. Each
 * pass reads the sets filled before it, so their order is fixed. Problems go to Check and the run
 * carries on, so one run shows them together; only a missing folder ends it early.
 */
#include "services/SoundContentCheck.h"

#include "core/ContentCheck.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "services/Audio.h"
#include "services/SceneAudio.h"
#include "services/SoundUIDs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Orb {

namespace fs = std::filesystem;

void CheckSoundContent(ContentCheck& Check) {
    const fs::path dir = Check.ContentDir() / "sounds";
    std::error_code ec;
    // The error_code overload answers false on a failed query instead of throwing, so a path that
    // cannot be examined ends here like a missing one.
    if (!fs::is_directory(dir, ec)) {
        Check.ProblemAt("sounds/", "the folder does not exist: the game is silent");
        return;
    }
    // Recipes, in name order; a broken one is silent in the game.
    std::set<std::string> clips;
    std::map<std::string, bool> isMusic;
    // directory_iterator gives no fixed order; the set sorts the paths, so repeated runs report in
    // the same order.
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.insert(entry.path());
        }
    }
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        const std::string where = "sounds/" + file.filename().string();
        if (!engine::IsValidClipName(name)) {
            Check.ProblemAt(where, "a clip name may hold only letters, digits and '_'");
            continue;
        }
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto recipe = engine::ParseSoundRecipe(text.str(), error);
        if (!recipe) {
            // A rejected recipe stays out of clips, so a scene list that names it gets a problem
            // of its own further down.
            Check.ProblemAt(where, error);
            continue;
        }
        clips.insert(name);
        isMusic[name] = std::holds_alternative<engine::MusicRecipe>(*recipe);
    }

    // Scene lists: what each scene can play.
    std::map<std::string, std::set<std::string>> sceneUIDs;
    // Scenes whose list was read. The last pass leaves out the others, otherwise one unreadable
    // list would also be reported once for each UID it should hold.
    std::set<std::string> readScenes;
    for (const char* scene : {"Loading", "Lobby", "Arena"}) {
        const std::string where = std::string("sounds/scenes/") + scene + ".json";
        Lumo::SceneSoundList list;
        std::string error;
        if (!Lumo::SceneAudio::ReadList(Lumo::SceneAudio::ListPath(Check.ContentDir(), scene), list, error)) {
            Check.ProblemAt(where, error);
            continue;
        }
        readScenes.insert(scene);
        for (const std::string& clip : list.AllClips) {
            if (!clips.count(clip)) {
                Check.ProblemAt(where, "clip '" + clip + "' has no working recipe");
                continue;
            }
            const std::string uid = Lumo::Audio::SoundUIDOf(clip);
            if (uid.empty()) {
                Check.ProblemAt(where,
                                "clip '" + clip + "' plays for no sound UID (its name must start with S_)");
                continue;
            }
            sceneUIDs[scene].insert(uid);
        }
        // The music is checked apart from AllClips, and nothing here is added to sceneUIDs: naming
        // a clip as music does not make its UID count as listed.
        if (!list.BGMusic.empty()) {
            if (!clips.count(list.BGMusic)) {
                Check.ProblemAt(where, "music '" + list.BGMusic + "' has no working recipe");
            } else if (!isMusic[list.BGMusic]) {
                Check.ProblemAt(where, "music '" + list.BGMusic + "' is an effect, not a music loop");
            }
        }
    }

    std::set<std::string> recipeUIDs;
    for (const std::string& clip : clips) {
        recipeUIDs.insert(Lumo::Audio::SoundUIDOf(clip));
    }
    for (const Lumo::SoundUIDs::Named& named : Lumo::SoundUIDs::All()) {
        if (!recipeUIDs.count(named.UID)) {
            Check.ProblemAt("sounds/",
                            "sound UID '" + named.UID + "' has no recipe (S_" + named.UID + ".json)");
            // Without a recipe no scene could list the UID correctly, so the scene checks are
            // skipped and it is reported once.
            continue;
        }
        for (const std::string& scene : named.Scenes) {
            // Coins, for example, belongs to Lobby and Arena: if only the Lobby list was read,
            // only Lobby is checked. A list that was read but gave no UID counts as an empty set,
            // so its UIDs are all reported.
            if (readScenes.count(scene) && !sceneUIDs[scene].count(named.UID)) {
                Check.ProblemAt("sounds/scenes/" + scene + ".json",
                                "sound UID '" + named.UID + "' is not listed");
            }
        }
    }
}

} // namespace Orb
