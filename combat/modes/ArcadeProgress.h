#pragma once
// The user's position in the arcade campaign, saved encrypted under "ArcadeProgressSaveKey"; a
// missing save starts at all zeros. A run plays the stages of one chapter in order; winning the
// last stage opens the next chapter, the last chapter of a difficulty the next difficulty.

#include "core/JsonRecord.h"
#include "core/SavedKeys.h"

#include <nlohmann/json.hpp>

namespace Orb {

class ArcadeConfigSO;

class ArcadeProgress {
public:
    static constexpr const char* SaveKey = Lumo::SavedKeys::ArcadeProgress;
    // Most stages won in one run of the current chapter (a plain integer preference).
    static constexpr const char* BestKey = Lumo::SavedKeys::ArcadeBest;

    // What OnLobbyLoad reports to the lobby.
    enum ELobbyResult : int { CHAPTER_RESTARTED = 0, NEW_CHAPTER = 1, NEW_DIFFICULTY = 2, ALL_DONE = 3 };

    int DifficultyIndex = 0;
    int ChapterIndex = 0;
    // Index of the next stage in the chapter = stages won in the current run.
    int CombatIndex = 0;

    // The registry's arcade config unless one is given (tests); false without either.
    bool HasCombats(const ArcadeConfigSO* Config = nullptr) const;
    bool HasChapters(const ArcadeConfigSO* Config = nullptr) const;
    bool HasDifficulties(const ArcadeConfigSO* Config = nullptr) const;

    void OnCombatResult(bool bWin);
    void NextChapter();
    void NextArcade();
    // Run by the lobby every time it loads: an unfinished chapter restarts (0); a finished one moves
    // on to the next chapter (1), else the next difficulty (2), else everything is done (3).
    int OnLobbyLoad(const ArcadeConfigSO* Config = nullptr);

    void Save() const;
    // The stored position, or all zeros when there is none or it cannot be read.
    void Load();

    static int GetBest();
    static void SetBest(int Best);
};

constexpr auto JsonFieldsOf(const ArcadeProgress*) {
    using namespace Lumo::JsonFields;
    // The upper ends depend on the campaign's content: Load brings them inside it.
    return Record("ArcadeProgress", Field("DifficultyIndex", &ArcadeProgress::DifficultyIndex).Min(0),
                  Field("ChapterIndex", &ArcadeProgress::ChapterIndex).Min(0),
                  Field("CombatIndex", &ArcadeProgress::CombatIndex).Min(0));
}

} // namespace Orb
