#pragma once
// Counts one task: subscribes to the game events of its kind through the task master and adds to the
// user's task record (shared with the master's set, not copied).

#include "engine/core/Event.h"

namespace Lumo {

class ATaskMaster;
struct FTask;

class ATaskImplementation {
public:
    explicit ATaskImplementation(FTask& InState) : CurrentTaskState(&InState) {}
    virtual ~ATaskImplementation() = default;
    ATaskImplementation(const ATaskImplementation&) = delete;
    ATaskImplementation& operator=(const ATaskImplementation&) = delete;

    engine::Event<const FTask&> EventOnTaskProgressChange;
    // The master's relay of the progress event.
    engine::Connection MasterRelay;

    virtual void BeginPlay(ATaskMaster& Master);
    virtual void EndPlay();
    // Counts Delta while the task is NEW, IDLE or COMPLETE; reaching the goal completes it.
    virtual void UpdateProgress(int Delta);
    virtual void ToggleSubscrptionToEvents(bool /*bSubscribe*/) {}

    FTask& Task() const { return *CurrentTaskState; }
    // Points the implementation at the record again after the master's list moved.
    void Rebind(FTask& InState) { CurrentTaskState = &InState; }

protected:
    FTask* CurrentTaskState;
    ATaskMaster* MyMaster = nullptr;
};

} // namespace Lumo
