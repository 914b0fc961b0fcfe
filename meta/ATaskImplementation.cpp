/*
 * Base behaviour of a task counter: BeginPlay stores the master before subscribing, EndPlay
 * unsubscribes before dropping it, and UpdateProgress writes counts straight into the bound
 * record.
 */
#include "meta/ATaskImplementation.h"

#include "engine/core/Log.h"
#include "meta/FTask.h"
#include "meta/TaskImplementationFactory.h"

namespace Lumo {

void ATaskImplementation::BeginPlay(ATaskMaster& Master) {
    MyMaster = &Master;
    ToggleSubscrptionToEvents(true);
}

void ATaskImplementation::EndPlay() {
    ToggleSubscrptionToEvents(false);
    MyMaster = nullptr;
}

void ATaskImplementation::UpdateProgress(int Delta) {
    FTask& T = *CurrentTaskState;
    if (!T.IsCounting()) {
        return;
    }
    if (Delta < 0) {
        engine::Log::Warning("Negative progress? Is it right?");
    }
    T.Progress.Amount = AddAmounts(T.Progress.Amount, Delta);
    // Completion is one-way here: a later negative Delta can lower the amount below the goal, but
    // the state stays COMPLETE.
    if (T.Progress.Amount >= T.Progress.MaxAmount) {
        T.State = FTask::EState::COMPLETE;
    }
    EventOnTaskProgressChange.Invoke(T);
}

std::unique_ptr<ATaskImplementation> TaskImplementationFactory::GetImplementation(FTask& /*InitialState*/) {
    return nullptr;
}

} // namespace Lumo
