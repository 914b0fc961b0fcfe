/*
 * Looks up arcade stages by index and converts the stage kind and its settings to and from JSON.
 * The lookups build on each other, from difficulty to chapter to stage, and a null at one level
 * ends the search. The pointers they return lead into AllDifficulties, so changing those lists
 * invalidates them.
 */
#include "combat/modes/ArcadeConfigSO.h"

#include "core/EnumJson.h"
#include "core/JsonFields.h"
#include "engine/core/Log.h"

namespace Orb {

namespace {
constexpr EnumJson::Names<ECombatSubMode, 3> kSubModeNames{
    {{ECombatSubMode::NONE, "NONE"}, {ECombatSubMode::BOSS, "BOSS"}, {ECombatSubMode::TBA, "TBA"}}};

// For a list of three, indices 0 to 2 give an element, while -1 and 3 give null.
template <class T> const T* At(const std::vector<T>& List, int Index) {
    return Index >= 0 && static_cast<size_t>(Index) < List.size() ? &List[static_cast<size_t>(Index)]
                                                                  : nullptr;
}
} // namespace

std::string ArcadeConfigSO::SpriteArt(const std::string& SpriteUID) {
    return "art/arcade/" + SpriteUID + ".svg";
}

const Arcade* ArcadeConfigSO::GetCurrentArcade(int DifficultyIndex) const {
    return At(AllDifficulties, DifficultyIndex);
}

const ArcadeChapter* ArcadeConfigSO::GetCurrentChapter(int DifficultyIndex, int ChapterIndex) const {
    const Arcade* Difficulty = GetCurrentArcade(DifficultyIndex);
    const ArcadeChapter* Chapter = Difficulty ? At(Difficulty->Chapters, ChapterIndex) : nullptr;
    // A bad difficulty index also ends here, and the log then names only the chapter index.
    if (!Chapter) {
        engine::Log::Error("Unable to find chapter with index: " + std::to_string(ChapterIndex));
    }
    return Chapter;
}

const ArcadeCombat* ArcadeConfigSO::GetCurrentCombat(int DifficultyIndex, int ChapterIndex,
                                                     int CombatIndex) const {
    const ArcadeChapter* Chapter = GetCurrentChapter(DifficultyIndex, ChapterIndex);
    // GetCurrentChapter has already logged this failure, so no second line is written.
    if (!Chapter) {
        return nullptr;
    }
    const ArcadeCombat* Combat = At(Chapter->Combats, CombatIndex);
    if (!Combat) {
        engine::Log::Error("Unable to find Combat with index: " + std::to_string(CombatIndex));
    }
    return Combat;
}

void to_json(nlohmann::ordered_json& J, const ECombatSubMode& M) {
    J = EnumJson::ToJson(kSubModeNames, M);
}

void from_json(const nlohmann::ordered_json& J, ECombatSubMode& M) {
    M = EnumJson::FromJson(kSubModeNames, J, "ECombatSubMode");
}

void StageSettings::ReadInRecord(const nlohmann::ordered_json& J, const char* Key, ArcadeCombat& Stage) {
    // Relies on SubMode having been read into Stage already. If it still holds its default NONE,
    // the asset is read as ArcadeCombatSettingsSO.
    if (Stage.SubMode == ECombatSubMode::BOSS) {
        ReadConfigRef<BossDuelCombatSettingsSO>(J, Key, Stage.CombatSettingsSO);
    } else {
        ReadConfigRef<ArcadeCombatSettingsSO>(J, Key, Stage.CombatSettingsSO);
    }
}

} // namespace Orb
