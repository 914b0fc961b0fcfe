#pragma once
// The daily task master: owns the user's task set (generated for a new user, regenerated on the first
// start of each UTC day), one counting implementation per task in progress, and the reward road the
// claimed task points climb. The game instance creates it and calls BeginPlay at start-up.
//
// A set counts as today's while its creation date is not before today's UTC date: a clock moved back
// keeps the set (no second set the same day), a clock moved forward past midnight gets one new set at
// the next start, and a day change while the game runs changes nothing until then.

#include "core/AManager.h"
#include "engine/core/Event.h"
#include "meta/AProgress.h"
#include "meta/ATaskImplementation.h"
#include "meta/FTask.h"
#include "meta/TaskConfigSO.h"
#include "meta/TaskImplementationFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Lumo {

class ATaskMaster : public AManager<ATaskMaster> {
public:
    static constexpr const char* DefaultSaveKey = "TaskMasterSaveKey";
    // The configuration asset read when AllTasks is unset.
    static constexpr const char* ConfigAssetName = "AllTasks";

    // Every counted change and claim of a task.
    engine::Event<const FTask&> EventTaskProgress;
    // After the set was replaced whole or a task swapped (views rebuild).
    engine::Event<> EventTasksChanged;

    std::shared_ptr<TaskConfigSO> AllTasks;
    std::vector<std::unique_ptr<ATaskImplementation>> ActiveTasks;
    FUserTasks SaveData;
    std::unique_ptr<Orb::AProgress> RewardRoad;

    virtual std::string SaveKey() const { return DefaultSaveKey; }
    virtual void BeginPlay(std::unique_ptr<TaskImplementationFactory> FactoryToSet);
    // The saved set; none when nothing readable is saved.
    std::optional<FUserTasks> Load(const std::string& Key) const;
    // The set and the road, in one transaction.
    virtual void Save();

    void InitRewardRoad();
    void InitTasksImplementations();
    void InitImplementation(FTask& Task);
    bool RemoveTaskImplFor(const FTask& Task);

    // A new task of the same difficulty in the place of the task with that Index; none when no such
    // task exists or no task could be generated (the set is unchanged).
    virtual std::optional<FTask> ReplaceTask(int Index);
    // The reward of a COMPLETE task (its points go to the road); none otherwise, nothing changes.
    virtual std::optional<Item> ClaimReward(int TaskIndex);
    // Marks the road's levels up to Index claimed; true when that was the last level and the road
    // started again from zero.
    bool ClaimRewardRoad(int Index);

    bool IsStarted() const { return bStarted; }
    bool HasFactory() const { return Factory != nullptr; }
    // Tasks whose reward can be claimed.
    int CompleteTasksCount() const;
    // Seconds from now to the next UTC midnight (when tomorrow's set becomes due).
    int SecondsToNextDay() const;
    // Whether a set created at Created still counts on the UTC day of Now.
    static bool IsSetOfToday(engine::DateTime Created, engine::DateTime Now);

protected:
    void OnDestroy() override;
    engine::DateTime UtcNow() const;
    engine::Random TasksRandom() const;

    std::unique_ptr<TaskImplementationFactory> Factory;
    bool bStarted = false;
};

} // namespace Lumo
