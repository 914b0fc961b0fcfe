#pragma once
// The task master's configuration: the task prototypes, the reward road, the difficulty multipliers,
// the difficulties of a daily set and the very first set. File configs/AllTasks.json:
//   {"AllTasks":[FTask…], "RewardRoadConfig":"TasksRoad", "DifficultyMultipliers":[{"x":1,"y":1}…],
//    "TasksDifficultiesBlueprint":["EASY",…], "FirstTasksPack":["WIN_QM",…]}
// In a prototype Progress.Amount..MaxAmount is the goal's range and Reward.Amount..MaxAmount the
// reward's; the goal and reward are drawn from them and scaled by the difficulty's multipliers.

#include "core/ConfigRef.h"
#include "core/JsonRecord.h"
#include "engine/core/Random.h"
#include "meta/FTask.h"
#include "meta/ProgressConfigSO.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Lumo {

// x multiplies the goal, y the reward.
struct FTaskMultiplier {
    float x = 1.f;
    float y = 1.f;
    bool operator==(const FTaskMultiplier&) const = default;
};

class TaskConfigSO {
public:
    std::vector<FTask> AllTasks;
    Orb::ConfigRef<Orb::ProgressConfigSO> RewardRoadConfig;
    // Indexed by difficulty.
    std::vector<FTaskMultiplier> DifficultyMultipliers;
    // One task per entry in a daily set.
    std::vector<FTask::EDifficulty> TasksDifficultiesBlueprint;
    // Prototype UIDs of the very first set.
    std::vector<std::string> FirstTasksPack;

    // Built by FillInDataTable: the prototypes that are not DISABLED, and every prototype by UID.
    std::vector<FTask> AvailableTasks;
    std::map<std::string, FTask> DataTable;

    void OnEnable() { FillInDataTable(); }
    void FillInDataTable();
    void AddNewTaskToTheTable(const FTask& AddMe);
    // Drops the prototypes Keep refuses from generation (kinds no implementation counts).
    void RestrictAvailable(const std::function<bool(const FTask&)>& Keep);

    // One task per blueprint entry; none (logged) without a blueprint.
    std::optional<std::vector<FTask>> GenerateNewTasks(engine::Random& Rng) const;
    // One EASY task per UID of the first pack.
    std::vector<FTask> GenerateForNewUser(engine::Random& Rng) const;
    std::optional<FTask> GenerateByDifficulty(engine::Random& Rng, FTask::EDifficulty Difficulty,
                                              int Index) const;
    // The prototype with that UID, else a random available one.
    std::optional<FTask> GenerateByDifficulty(engine::Random& Rng, const std::string& UID,
                                              FTask::EDifficulty Difficulty, int Index) const;
    std::optional<FTask> GenerateNewFromProto(engine::Random& Rng, const FTask* Prototype,
                                              FTask::EDifficulty Dificulty, int Index) const;
    const FTask* Get(const std::string& UID) const;
};

constexpr auto JsonFieldsOf(const FTaskMultiplier*) {
    using namespace JsonFields;
    return Record("FTaskMultiplier", Field("x", &FTaskMultiplier::x).Min(0),
                  Field("y", &FTaskMultiplier::y).Min(0));
}

constexpr auto JsonFieldsOf(const TaskConfigSO*) {
    using namespace JsonFields;
    using T = TaskConfigSO;
    return Record("TaskConfigSO", Field<List>("AllTasks", &T::AllTasks),
                  Field<Orb::RefAs<Orb::ProgressConfigSO>>("RewardRoadConfig", &T::RewardRoadConfig),
                  Field<List>("DifficultyMultipliers", &T::DifficultyMultipliers),
                  Field<List>("TasksDifficultiesBlueprint", &T::TasksDifficultiesBlueprint),
                  Field<List>("FirstTasksPack", &T::FirstTasksPack));
}

} // namespace Lumo
