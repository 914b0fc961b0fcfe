/*
 * Turns the listed prototypes into playable tasks. FillInDataTable builds the lookup by UID and
 * the list for random draws, so it must run before generation; RestrictAvailable then narrows
 * both, and has to be repeated after another fill. The daily set and the new user's set both go
 * through GenerateByDifficulty, which picks a prototype, to GenerateNewFromProto, which draws and
 * scales the numbers.
 */
#include "meta/TaskConfigSO.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>

namespace Lumo {

namespace {
// The engine's integer draw (upper bound excluded); the lower bound when the range is empty.
int DrawInRange(engine::Random& Rng, const Item& Range) {
    return Range.MaxAmount > Range.Amount ? Rng.Range(Range.Amount, Range.MaxAmount) : Range.Amount;
}

// Never below 1, so a task always has something to count and to pay: 0.1 * 3 = 0.3 rounds to 0 and
// comes out as 1.
int Scaled(float Multiplier, int Value) {
    return std::max(1, engine::math::RoundToEven(Multiplier * static_cast<float>(Value)));
}
} // namespace

void TaskConfigSO::FillInDataTable() {
    // Cleared before the empty check, so a repeated fill neither doubles entries nor keeps old
    // ones when AllTasks is empty.
    DataTable.clear();
    AvailableTasks.clear();
    if (AllTasks.empty()) {
        engine::Log::Error("Tasks config is empty!");
        return;
    }
    for (const FTask& Task : AllTasks) {
        AddNewTaskToTheTable(Task);
    }
}

void TaskConfigSO::AddNewTaskToTheTable(const FTask& AddMe) {
    // The first prototype with a UID wins. A duplicate returns here, before AvailableTasks, so it
    // does not get a second chance in the random draw.
    if (!DataTable.emplace(AddMe.UID, AddMe).second) {
        engine::Log::Error("Duplicated Tasks! " + AddMe.UID);
        return;
    }
    // A DISABLED prototype stays in DataTable: it is not drawn at random, but naming its UID still
    // finds it.
    if (AddMe.State != FTask::EState::DISABLED) {
        AvailableTasks.push_back(AddMe);
    }
}

void TaskConfigSO::RestrictAvailable(const std::function<bool(const FTask&)>& Keep) {
    // Both containers are filtered; otherwise a refused prototype could still come back by UID. A
    // first pack entry refused here falls back to a random draw.
    std::erase_if(AvailableTasks, [&Keep](const FTask& T) { return !Keep(T); });
    std::erase_if(DataTable, [&Keep](const auto& Entry) { return !Keep(Entry.second); });
}

std::optional<std::vector<FTask>> TaskConfigSO::GenerateNewTasks(engine::Random& Rng) const {
    if (TasksDifficultiesBlueprint.empty()) {
        engine::Log::Error("Unable to generate new tasks!");
        return std::nullopt;
    }
    std::vector<FTask> Tasks;
    for (size_t i = 0; i < TasksDifficultiesBlueprint.size(); ++i) {
        // An entry that yields no task is skipped, so the set can be shorter than the blueprint
        // while Index keeps the blueprint position. With no available prototypes the result is an
        // empty vector, not nullopt.
        if (auto Task = GenerateByDifficulty(Rng, TasksDifficultiesBlueprint[i], static_cast<int>(i))) {
            Tasks.push_back(std::move(*Task));
        }
    }
    return Tasks;
}

std::vector<FTask> TaskConfigSO::GenerateForNewUser(engine::Random& Rng) const {
    std::vector<FTask> Tasks;
    for (size_t i = 0; i < FirstTasksPack.size(); ++i) {
        if (auto Task =
                GenerateByDifficulty(Rng, FirstTasksPack[i], FTask::EDifficulty::EASY, static_cast<int>(i))) {
            Tasks.push_back(std::move(*Task));
        }
    }
    return Tasks;
}

std::optional<FTask> TaskConfigSO::GenerateByDifficulty(engine::Random& Rng, FTask::EDifficulty Difficulty,
                                                        int Index) const {
    if (AvailableTasks.empty()) {
        return GenerateNewFromProto(Rng, nullptr, Difficulty, Index);
    }
    // Each draw is independent of the earlier ones, so one set can hold the same prototype more
    // than once.
    const int Pick = Rng.Range(0, static_cast<int>(AvailableTasks.size()));
    return GenerateNewFromProto(Rng, &AvailableTasks[static_cast<size_t>(Pick)], Difficulty, Index);
}

std::optional<FTask> TaskConfigSO::GenerateByDifficulty(engine::Random& Rng, const std::string& UID,
                                                        FTask::EDifficulty Difficulty, int Index) const {
    if (const FTask* Proto = Get(UID)) {
        return GenerateNewFromProto(Rng, Proto, Difficulty, Index);
    }
    return GenerateByDifficulty(Rng, Difficulty, Index);
}

std::optional<FTask> TaskConfigSO::GenerateNewFromProto(engine::Random& Rng, const FTask* Prototype,
                                                        FTask::EDifficulty Dificulty, int Index) const {
    if (!Prototype) {
        engine::Log::Error("Unable to generate task!");
        return std::nullopt;
    }
    const size_t D = static_cast<size_t>(Dificulty);
    // A difficulty without a multiplier gets zeros, which Scaled lifts to a goal and a reward of
    // 1.
    const FTaskMultiplier M =
        D < DifficultyMultipliers.size() ? DifficultyMultipliers[D] : FTaskMultiplier{0.f, 0.f};
    // For a range of 10..20 the draw gives 10 to 19; a 14 with multiplier 1.5 makes a goal of 21.
    const int Goal = Scaled(M.x, DrawInRange(Rng, Prototype->Progress));
    const int Reward = Scaled(M.y, DrawInRange(Rng, Prototype->Reward));
    FTask Task(*Prototype);
    // The copy's fields change meaning here: Progress was the goal's range and becomes the count
    // so far against the goal, and Reward becomes one fixed amount. The prototype itself stays
    // untouched for later draws.
    Task.Progress.Amount = 0;
    Task.Progress.MaxAmount = Goal;
    Task.Reward.Amount = Reward;
    Task.Reward.MaxAmount = Reward;
    Task.State = FTask::EState::NEW;
    Task.Difficulty = Dificulty;
    Task.Index = Index;
    return Task;
}

// The pointer leads into DataTable and holds only until its entry is removed by a new fill or by
// RestrictAvailable.
const FTask* TaskConfigSO::Get(const std::string& UID) const {
    const auto It = DataTable.find(UID);
    return It == DataTable.end() ? nullptr : &It->second;
}

} // namespace Lumo
