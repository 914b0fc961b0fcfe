#pragma once
// One daily task: which game event it counts (ImplUID and the Progress item's Type/UID), its goal and
// its task-point reward. Prototypes in the task config and the user's own tasks share the record.
// The user's set (FUserTasks) is saved under the task master's key as {"Data":[task…],"Created":ISO};
// "State" and "Difficulty" are written as numbers, names are accepted in content.

#include "core/JsonDateTime.h"
#include "core/JsonRecord.h"
#include "engine/time/DateTime.h"
#include "items/Item.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo {

struct FTask {
    // In a prototype, DISABLED keeps it out of random generation.
    enum class EState : int32_t { DISABLED = 0, NEW = 1, IDLE = 2, COMPLETE = 3, REWARD_CLAIMED = 4 };
    enum class EDifficulty : int32_t { EASY = 0, MEDIUM = 1, HARD = 2, VERY_HARD = 3 };

    // Stays with the slot when the task is replaced.
    int Index = 0;
    // The task's kind; its text is "SID_TASK_" + UID.
    std::string UID;
    // Which implementation counts it.
    std::string ImplUID;
    EState State = EState::NEW;
    EDifficulty Difficulty = EDifficulty::EASY;
    // Amount = progress, MaxAmount = goal (in a prototype: the goal's range); Type and UID parametrise
    // the implementation.
    Item Progress;
    // Task points (Amount = MaxAmount); in a prototype the reward's range.
    Item Reward;

    bool Valid() const { return !UID.empty() && !Progress.Type.empty(); }
    bool IsCounting() const {
        return State == EState::NEW || State == EState::IDLE || State == EState::COMPLETE;
    }

    bool operator==(const FTask&) const = default;

    static std::string_view StateName(EState S);
};

struct FUserTasks {
    std::vector<FTask> Data;
    // UTC time the set was generated.
    engine::DateTime Created{};

    // At least one task, a creation time, and every task with a UID and a progress counter.
    bool HasValidTasks() const;
    // The task with that Index; nullptr when none.
    FTask* Get(int Index);
    const FTask* Get(int Index) const;
    // Puts NewTask in the place of the task with that Index; false when there is none.
    bool ReplaceTask(int Index, const FTask& NewTask);

    bool operator==(const FUserTasks&) const = default;
};

void to_json(nlohmann::ordered_json& J, const FTask::EState& S);
void from_json(const nlohmann::ordered_json& J, FTask::EState& S);
void to_json(nlohmann::ordered_json& J, const FTask::EDifficulty& D);
void from_json(const nlohmann::ordered_json& J, FTask::EDifficulty& D);

constexpr auto JsonFieldsOf(const FTask*) {
    using namespace JsonFields;
    return Record("FTask", Field("Index", &FTask::Index), Field("UID", &FTask::UID),
                  Field("ImplUID", &FTask::ImplUID), Field("State", &FTask::State),
                  Field("Difficulty", &FTask::Difficulty), Field("Progress", &FTask::Progress),
                  Field("Reward", &FTask::Reward));
}

constexpr auto JsonFieldsOf(const FUserTasks*) {
    using namespace JsonFields;
    return Record("FUserTasks", Field("Data", &FUserTasks::Data), Field("Created", &FUserTasks::Created));
}

} // namespace Lumo
