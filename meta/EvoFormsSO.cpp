/*
 * Indexes the authored forms twice, by grid cell and by UID, both as pointers into AllForms.
 * OnEnable has to run before any lookup, and again after AllForms changes, because a reallocated
 * vector would leave both indexes dangling. Base forms come from row 0 of the grid, while chains
 * follow the Next UID through the table.
 */
#include "meta/EvoFormsSO.h"

#include "core/ConfigJson.h"
#include "core/JsonFields.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace EVO {

using engine::Log;

EvoGrid::EvoGrid(int BranchCount, int LevelCount) {
    if (BranchCount <= 0 || LevelCount <= 0) {
        Log::Error("Bad evo grid size! (" + std::to_string(BranchCount) + ", " + std::to_string(LevelCount) +
                   ")");
        return;
    }
    // Every column gets the same height, which lets LevelCount read just the first one.
    Data.assign(static_cast<size_t>(BranchCount),
                std::vector<const FEvoForm*>(static_cast<size_t>(LevelCount), nullptr));
}

bool EvoGrid::IsValidGridCoords(int X, int Y) const {
    return !Data.empty() && X >= 0 && Y >= 0 && X < BranchCount() && Y < LevelCount();
}

const FEvoForm* EvoGrid::Get(int X, int Y) const {
    return IsValidGridCoords(X, Y) ? Data[static_cast<size_t>(X)][static_cast<size_t>(Y)] : nullptr;
}

void EvoGrid::Add(const FEvoForm* AddMe) {
    if (!AddMe) {
        return;
    }
    const int X = AddMe->EvoBranch;
    const int Y = AddMe->Lvl;
    if (!IsValidGridCoords(X, Y)) {
        Log::Error("Not valid Grid pos for: " + AddMe->UID() + "  [" + std::to_string(X) + ", " +
                   std::to_string(Y) + "]");
        return;
    }
    const FEvoForm*& Cell = Data[static_cast<size_t>(X)][static_cast<size_t>(Y)];
    // The first form keeps the cell, so the order of AllForms decides which duplicate wins.
    if (Cell) {
        Log::Error("Duplicate evo form in cell: [" + std::to_string(X) + ", " + std::to_string(Y) + "] " +
                   AddMe->UID() + " and " + Cell->UID());
        return;
    }
    Cell = AddMe;
}

void EvoFormsSO::OnEnable() {
    EGrid = EvoGrid();
    DataTable.clear();
    if (AllForms.empty()) {
        Log::Error("Evolution forms data is empty!");
        return;
    }
    int BranchCount = 0;
    int LevelCount = 0;
    // A grid is a few branches by a few levels; a coordinate past this is a content mistake that would
    // ask for billions of cells. It stays out of the size, so Add refuses that form.
    constexpr int kMaxGridSide = 1000;
    // The highest coordinates set the size: a top branch of 2 and a top Lvl of 4 give 3 columns by
    // 5 rows. Negative coordinates never enlarge it.
    for (const auto& Form : AllForms) {
        if (Form.Lvl >= LevelCount && Form.Lvl < kMaxGridSide) {
            LevelCount = Form.Lvl + 1;
        }
        if (Form.EvoBranch >= BranchCount && Form.EvoBranch < kMaxGridSide) {
            BranchCount = Form.EvoBranch + 1;
        }
    }
    EGrid = EvoGrid(BranchCount, LevelCount);
    for (const auto& Form : AllForms) {
        EGrid.Add(&Form);
        // The two indexes are filled independently: a form refused by the grid can still be found
        // by UID, and one with a repeated UID can still hold its own cell.
        if (DataTable.contains(Form.UID())) {
            Log::Error("Duplicate Form UID: " + Form.UID());
            continue;
        }
        DataTable.emplace(Form.UID(), &Form);
    }
}

const FEvoForm* EvoFormsSO::Get(const std::string& uid) const {
    if (uid.empty()) {
        return nullptr;
    }
    const auto It = DataTable.find(uid);
    return It == DataTable.end() ? nullptr : It->second;
}

const FEvoForm* EvoFormsSO::GetBaseFormForBranch(int Branch) const {
    if (Branch >= EGrid.BranchCount()) {
        return nullptr;
    }
    return EGrid.Get(Branch, 0);
}

const FEvoForm* EvoFormsSO::GetNextForm(const FEvoForm* Current) const {
    if (!Current || Current->Next.empty()) {
        return nullptr;
    }
    return Get(Current->Next);
}

// Looks one link ahead and does not walk the chain. If the next form has Lvl 2, Level 1 gives
// null, and Level 5 gives that same form even when later ones would qualify.
const FEvoForm* EvoFormsSO::GetFormForLevel(const FEvoForm* Current, int Level) const {
    const FEvoForm* Next = GetNextForm(Current);
    return Next && Next->Lvl <= Level ? Next : nullptr;
}

const FEvoForm* EvoFormsSO::GetFormForBranchLevel(int Branch, int Level) const {
    return GetFormForLevel(GetBaseFormForBranch(Branch), Level);
}

const FEvoForm* EvoFormsSO::GetRandomFromBranch(int Level) const {
    return GetRandomFromBranch(Level, engine::Engine::Current().random());
}

const FEvoForm* EvoFormsSO::GetRandomFromBranch(int Level, engine::Random& Rng) const {
    // The result can be null, since the drawn branch may have no form at this level or Level may
    // lie outside the grid.
    return Get(Rng.Range(0, EGrid.BranchCount()), Level);
}

} // namespace EVO
