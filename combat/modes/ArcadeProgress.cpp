/*
 * Tracks the arcade position as three nested indices and judges them against the campaign config.
 * Each check relies on the wider one, so a stage exists only inside a valid chapter of a valid
 * difficulty. A win steps the stage index past the end of its chapter, and OnLobbyLoad later turns
 * that into the next chapter or difficulty. Changes stay in memory until Save, while the best
 * result is a separate preference written at once.
 */
#include "combat/modes/ArcadeProgress.h"

#include "combat/modes/ArcadeConfigSO.h"
#include "core/Configs.h"
#include "core/JsonFields.h"
#include "core/Persistence.h"
#include "engine/Engine.h"

namespace Orb {

namespace {
// The pointer does not own the config; it stays usable only as long as the caller or the registry
// keeps the config.
const ArcadeConfigSO* ConfigOr(const ArcadeConfigSO* Config) {
    if (Config) {
        return Config;
    }
    return Configs::Exist() ? Configs::GetArcadeConfig().get() : nullptr;
}

// An index equal to the size is outside: with 3 stages 0 to 2 pass, and 3 marks the finished
// chapter.
bool InRange(int Index, size_t Size) {
    return Index >= 0 && static_cast<size_t>(Index) < Size;
}
} // namespace

bool ArcadeProgress::HasDifficulties(const ArcadeConfigSO* Config) const {
    const ArcadeConfigSO* C = ConfigOr(Config);
    return C && InRange(DifficultyIndex, C->AllDifficulties.size());
}

bool ArcadeProgress::HasChapters(const ArcadeConfigSO* Config) const {
    const ArcadeConfigSO* C = ConfigOr(Config);
    if (!C || !HasDifficulties(C)) {
        return false;
    }
    return InRange(ChapterIndex, C->AllDifficulties[static_cast<size_t>(DifficultyIndex)].Chapters.size());
}

bool ArcadeProgress::HasCombats(const ArcadeConfigSO* Config) const {
    const ArcadeConfigSO* C = ConfigOr(Config);
    if (!C || !HasChapters(C)) {
        return false;
    }
    // HasChapters has already proved both indices, so neither lookup can leave its list.
    const ArcadeChapter& Chapter =
        C->AllDifficulties[static_cast<size_t>(DifficultyIndex)].Chapters[static_cast<size_t>(ChapterIndex)];
    return InRange(CombatIndex, Chapter.Combats.size());
}

void ArcadeProgress::OnCombatResult(bool bWin) {
    CombatIndex = bWin ? CombatIndex + 1 : 0;
}

void ArcadeProgress::NextChapter() {
    ++ChapterIndex;
    CombatIndex = 0;
}

void ArcadeProgress::NextArcade() {
    ++DifficultyIndex;
    ChapterIndex = 0;
    CombatIndex = 0;
}

// With two chapters of 3 stages, chapter 0 at stage 1 restarts at stage 0, chapter 0 at stage 3
// moves to chapter 1, and chapter 1 at stage 3 moves to the next difficulty. Nothing is saved
// here, so keeping the new position is up to the caller.
int ArcadeProgress::OnLobbyLoad(const ArcadeConfigSO* Config) {
    const ArcadeConfigSO* C = ConfigOr(Config);
    if (!C) {
        // Without the campaign nothing can be judged: keep the position as saved.
        return CHAPTER_RESTARTED;
    }
    if (CombatIndex < 0) {
        CombatIndex = 0;
    }
    if (HasCombats(C)) {
        CombatIndex = 0;
        return CHAPTER_RESTARTED;
    }
    if (!HasDifficulties(C)) {
        // Past the last difficulty already (or content shrank): stays finished.
        return ALL_DONE;
    }
    // If the chapter index is already past the end, the chapter step is skipped and the next
    // difficulty opens directly.
    if (HasChapters(C)) {
        NextChapter();
        if (HasChapters(C)) {
            return NEW_CHAPTER;
        }
    }
    NextArcade();
    return HasDifficulties(C) ? NEW_DIFFICULTY : ALL_DONE;
}

void ArcadeProgress::Save() const {
    Lumo::Persistence::SaveEncrypted(SaveKey, *this);
}

void ArcadeProgress::Load() {
    const ArcadeProgress Stored = Lumo::Persistence::GetEncrypted(SaveKey, ArcadeProgress{});
    DifficultyIndex = Stored.DifficultyIndex;
    ChapterIndex = Stored.ChapterIndex;
    CombatIndex = Stored.CombatIndex;
    // Inside the campaign as it is: a chapter it does not have would fail every arcade battle. One past
    // the last difficulty is the finished campaign, one past a chapter's last stage its end.
    const ArcadeConfigSO* C = ConfigOr(nullptr);
    if (!C) {
        return;
    }
    const int Difficulties = static_cast<int>(C->AllDifficulties.size());
    DifficultyIndex =
        Lumo::Persistence::RepairLoaded(SaveKey, "the difficulty", DifficultyIndex, 0, Difficulties);
    // The finished campaign has no entry in AllDifficulties, so the lookup below must not be
    // reached.
    if (DifficultyIndex == Difficulties) {
        return;
    }
    const Arcade& Difficulty = C->AllDifficulties[static_cast<size_t>(DifficultyIndex)];
    const int Chapters = static_cast<int>(Difficulty.Chapters.size());
    ChapterIndex = Lumo::Persistence::RepairLoaded(SaveKey, "the chapter", ChapterIndex, 0, Chapters - 1);
    if (HasChapters(C)) {
        const int Combats =
            static_cast<int>(Difficulty.Chapters[static_cast<size_t>(ChapterIndex)].Combats.size());
        CombatIndex = Lumo::Persistence::RepairLoaded(SaveKey, "the stage", CombatIndex, 0, Combats);
    }
}

int ArcadeProgress::GetBest() {
    return engine::Engine::Current().prefs().GetInt(BestKey, 0);
}

void ArcadeProgress::SetBest(int Best) {
    engine::Engine::Current().prefs().SetInt(BestKey, Best);
}

} // namespace Orb
