#pragma once
// Content: content/configs/EvolutionConfig.json (registry entry EvolutionConfig); the upgrade prices are
// content/configs/EvoUpgradeConfig.json (registry entry EvoUpgradeConfig).
// The evolution forms and the grid built from them: columns are branches, rows evolution levels.
// Forms returned by pointer live inside the shared asset: keep a UID (or a copy) across frames.

#include "core/ConfigJson.h"
#include "core/JsonRecord.h"
#include "meta/FEvoForm.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace EVO {

class EvoGrid {
public:
    // No array: every coordinate is invalid.
    EvoGrid() = default;
    // A size with no branches or no levels logs "Bad evo grid size! " and leaves the array absent.
    EvoGrid(int BranchCount, int LevelCount);

    // [branch][level]; empty when absent. A cell may be empty.
    std::vector<std::vector<const FEvoForm*>> Data;

    // Stores the form in its cell [EvoBranch, Lvl]; an invalid or taken cell is logged and skipped.
    void Add(const FEvoForm* AddMe);
    const FEvoForm* Get(int X, int Y) const;
    bool IsValidGridCoords(int X, int Y) const;
    int BranchCount() const { return static_cast<int>(Data.size()); }
    int LevelCount() const { return Data.empty() ? 0 : static_cast<int>(Data.front().size()); }
};

class EvoFormsSO {
public:
    // The longest chain the stat walk follows past a base form.
    static constexpr int MaxChainSteps = 10;

    EvoFormsSO() = default;
    // Move-only: the grid and the table point into AllForms.
    EvoFormsSO(const EvoFormsSO&) = delete;
    EvoFormsSO& operator=(const EvoFormsSO&) = delete;
    EvoFormsSO(EvoFormsSO&&) = default;
    EvoFormsSO& operator=(EvoFormsSO&&) = default;

    // Authored.
    std::vector<FEvoForm> AllForms;
    // Built by OnEnable.
    EvoGrid EGrid;
    std::map<std::string, const FEvoForm*> DataTable;

    // Builds the grid and the UID table from AllForms (when the asset is enabled).
    void OnEnable();

    const EvoGrid& GetEvoGrid() const { return EGrid; }
    const FEvoForm* Get(int X, int Y) const { return EGrid.Get(X, Y); }
    const FEvoForm* Get(const std::string& uid) const;
    const FEvoForm* GetBaseFormForBranch(int Branch) const;
    const FEvoForm* GetNextForm(const FEvoForm* Current) const;
    // The next form of Current once its Lvl <= Level, else none.
    const FEvoForm* GetFormForLevel(const FEvoForm* Current, int Level) const;
    const FEvoForm* GetFormForBranchLevel(int Branch, int Level) const;
    // The cell [b, Level] of a uniformly drawn branch (from the engine's generator, or the given one).
    const FEvoForm* GetRandomFromBranch(int Level) const;
    const FEvoForm* GetRandomFromBranch(int Level, engine::Random& Rng) const;
    // (branch count, level count).
    Orb::Vector2Int GetEvoGridSize() const { return {EGrid.BranchCount(), EGrid.LevelCount()}; }
};

// Reads AllForms only; OnEnable builds the grid.
constexpr auto JsonFieldsOf(const EvoFormsSO*) {
    return Lumo::JsonFields::Record(
        "EvoFormsSO", Lumo::JsonFields::Field<Lumo::JsonFields::List>("AllForms", &EvoFormsSO::AllForms));
}

} // namespace EVO
