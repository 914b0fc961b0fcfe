/*
 * Checks arena files in two directions and reports each finding through ContentCheck.
 * CheckArenaFiles first runs CheckOne on the names that the combat settings list, then scans the
 * scenes folder for arena files that are not on that list. CheckOne goes from the file's existence
 * to parsing, fields, layout, pictures and effects, and gives up early only when there is no
 * layout to examine.
 */
#include "combat/arena/ArenaContentCheck.h"

#include "combat/arena/ArenaLayout.h"
#include "core/ContentCheck.h"
#include "core/SceneSettings.h"
#include "engine/core/JsonLimits.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace Orb {

bool IsArenaFileName(const std::string& Scene) {
    // Searching backwards from position 0 can match only at the very start, so "Arena_Forest"
    // passes and "Old_Arena_1" does not.
    return Scene.rfind("Arena_", 0) == 0;
}

namespace {

void CheckOne(ContentCheck& Check, const std::string& Name) {
    const std::string Path = "scenes/" + Name + ".json";
    const std::filesystem::path File = Check.ContentDir() / Path;
    std::error_code Ec;
    if (!std::filesystem::is_regular_file(File, Ec)) {
        Check.ProblemAt(Path, "the arena '" + Name + "' named by the combat settings has no file");
        return;
    }
    std::ifstream In(File, std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    FArenaLayout Layout;
    std::string Error;
    if (!ParseArenaLayout(Text.str(), Layout, Error)) {
        Check.ProblemAt(Path, "cannot be read: " + Error);
        return;
    }
    Lumo::JsonFields::FieldCheck Fields;
    Fields.Report = [&](const std::string& Where, const std::string& What) {
        Check.ProblemAt(Path, Where + ": " + What);
    };
    // The typed layout no longer shows which keys the file held, so the raw JSON is parsed again;
    // ParseArenaLayout has already accepted this text.
    Lumo::JsonFields::CheckFields<FArenaLayout>(engine::ParseJsonLimited(Text.str()), "", Fields);
    for (const std::string& Problem : CheckArenaLayout(Layout)) {
        Check.ProblemAt(Path, Problem);
    }
    // The folder is joined directly to the picture name, so a custom ArtFolder must end with a
    // slash.
    const std::string Folder = Layout.ArtFolder.empty() ? "art/arenas/" + Name + "/" : Layout.ArtFolder;
    // Floor and wall are looked for even when no shape names them, and the set reports a picture
    // shared by several shapes once.
    std::set<std::string> Pictures{"floor", "wall"};
    for (const auto* List : {&Layout.Walls, &Layout.Obstacles}) {
        for (const FArenaShape& S : *List) {
            if (!S.Art.empty()) {
                Pictures.insert(S.Art);
            }
        }
    }
    // A content folder without art (a copy of the data files only) has no pictures to compare.
    const bool bHasArt = std::filesystem::is_directory(Check.ContentDir() / "art", Ec);
    for (const std::string& Picture : bHasArt ? Pictures : std::set<std::string>{}) {
        if (!std::filesystem::is_regular_file(Check.ContentDir() / (Folder + Picture + ".svg"), Ec)) {
            Check.ProblemAt(Path, "picture '" + Folder + Picture + ".svg' does not exist");
        }
    }
    // Without a loaded catalogue the effect checks are skipped. Empty UIDs are passed over here
    // because CheckArenaLayout has already reported them.
    const auto& Effects = Check.Assets().AllEffects;
    if (Effects && !Layout.SafeArea.EffectUID.empty() && !Effects->Get(Layout.SafeArea.EffectUID)) {
        Check.ProblemAt(Path, "safe-area effect '" + Layout.SafeArea.EffectUID +
                                  "' is not in the effects catalogue");
    }
    for (const FArenaPickupSpot& Spot : Layout.EffectPickups) {
        if (Effects && !Spot.Effect.empty() && !Effects->Get(Spot.Effect)) {
            Check.ProblemAt(Path, "pickup effect '" + Spot.Effect + "' is not in the effects catalogue");
        }
    }
}

} // namespace

void CheckArenaFiles(ContentCheck& Check) {
    const std::vector<std::string> Named = FindArenaSceneNames(Check.ContentDir());
    for (const std::string& Name : Named) {
        CheckOne(Check, Name);
    }
    const std::filesystem::path Dir = Check.ContentDir() / "scenes";
    std::error_code Ec;
    if (!std::filesystem::is_directory(Dir, Ec)) {
        return;
    }
    // A sorted set makes the reports come in name order, whatever order the directory yields.
    std::set<std::string> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir, Ec)) {
        if (Entry.path().extension() == ".json" && IsArenaFileName(Entry.path().stem().string())) {
            Files.insert(Entry.path().stem().string());
        }
    }
    for (const std::string& Name : Files) {
        if (std::find(Named.begin(), Named.end(), Name) == Named.end()) {
            Check.ProblemAt("scenes/" + Name + ".json", "no combat settings list this arena in SceneNames");
        }
    }
}

} // namespace Orb
