/*
 * Converts a task's state and difficulty between enum and JSON, and finds, checks and replaces
 * tasks within a user's set. Both reads go through the name tables below, while the writes store
 * the bare number. Lookup and replacement go by the task's own Index field, not by its position in
 * Data.
 */
#include "meta/FTask.h"

#include "core/EnumJson.h"

#include <algorithm>

namespace Lumo {

namespace {
using EState = FTask::EState;
using EDifficulty = FTask::EDifficulty;
constexpr Orb::EnumJson::Names<EState, 5> kStateNames{{{EState::DISABLED, "DISABLED"},
                                                       {EState::NEW, "NEW"},
                                                       {EState::IDLE, "IDLE"},
                                                       {EState::COMPLETE, "COMPLETE"},
                                                       {EState::REWARD_CLAIMED, "REWARD_CLAIMED"}}};
constexpr Orb::EnumJson::Names<EDifficulty, 4> kDifficultyNames{{{EDifficulty::EASY, "EASY"},
                                                                 {EDifficulty::MEDIUM, "MEDIUM"},
                                                                 {EDifficulty::HARD, "HARD"},
                                                                 {EDifficulty::VERY_HARD, "VERY_HARD"}}};
} // namespace

std::string_view FTask::StateName(EState S) {
    return Orb::EnumJson::NameOf(kStateNames, S);
}

// The empty check is needed because all_of is true for an empty range.
bool FUserTasks::HasValidTasks() const {
    return !Data.empty() && !Created.IsZero() &&
           std::all_of(Data.begin(), Data.end(), [](const FTask& T) { return T.Valid(); });
}

// With tasks of Index 4 and 7, Get(7) gives the second and Get(1) nullptr. The pointer goes stale
// once Data reallocates.
FTask* FUserTasks::Get(int Index) {
    const auto It =
        std::find_if(Data.begin(), Data.end(), [Index](const FTask& T) { return T.Index == Index; });
    return It == Data.end() ? nullptr : &*It;
}

const FTask* FUserTasks::Get(int Index) const {
    return const_cast<FUserTasks*>(this)->Get(Index);
}

// Overwrites the whole record, Index included, so NewTask must already carry this Index to be
// found again.
bool FUserTasks::ReplaceTask(int Index, const FTask& NewTask) {
    FTask* Old = Get(Index);
    if (!Old) {
        return false;
    }
    *Old = NewTask;
    return true;
}

// Saves hold these numbers, so renumbering EState would change what stored tasks mean.
void to_json(nlohmann::ordered_json& J, const FTask::EState& S) {
    J = static_cast<int32_t>(S);
}

void from_json(const nlohmann::ordered_json& J, FTask::EState& S) {
    S = Orb::EnumJson::FromJson(kStateNames, J, "FTask.EState");
}

void to_json(nlohmann::ordered_json& J, const FTask::EDifficulty& D) {
    J = static_cast<int32_t>(D);
}

void from_json(const nlohmann::ordered_json& J, FTask::EDifficulty& D) {
    D = Orb::EnumJson::FromJson(kDifficultyNames, J, "FTask.EDifficulty");
}

} // namespace Lumo
