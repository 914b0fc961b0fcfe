#pragma once
// The user's position in the arcade campaign, saved encrypted under "ArcadeProgressSaveKey"; a
// missing save starts at all zeros. A placeholder: the arcade feature fills in the chapter and
// difficulty rules; until then the position is only kept and saved.

#include "core/SavedKeys.h"
#include "items/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace Orb {

class ArcadeProgress {
public:
    static constexpr const char* SaveKey = Lumo::SavedKeys::ArcadeProgress;

    int DifficultyIndex = 0;
    int ChapterIndex = 0;
    // Index of the next stage in the chapter = stages won in the current run.
    int CombatIndex = 0;

    // What the lobby reports after an arcade run; without the campaign rules nothing moves: 0.
    int OnLobbyLoad() { return 0; }
    void Save() const;
    // The stored position, or all zeros when there is none or it cannot be read.
    void Load();
};

constexpr auto JsonFieldsOf(const ArcadeProgress*) {
    using namespace Lumo::JsonFields;
    return Record("ArcadeProgress", Field("DifficultyIndex", &ArcadeProgress::DifficultyIndex),
                  Field("ChapterIndex", &ArcadeProgress::ChapterIndex),
                  Field("CombatIndex", &ArcadeProgress::CombatIndex));
}

} // namespace Orb
