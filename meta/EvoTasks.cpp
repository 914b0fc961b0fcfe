/*
 * Turns the task master's relay events into task progress. The factory picks an implementation by
 * the task's kind; once started, it finds the game's master and subscribes to a single event of
 * it. Each handler filters the event against the task's Progress item, where the kind needs it,
 * and passes a positive step to UpdateProgress.
 */
#include "meta/EvoTasks.h"

#include "engine/core/Log.h"
#include "meta/EvoTaskFactory.h"
#include "meta/EvoTaskMaster.h"
#include "meta/FTask.h"

#include <algorithm>

namespace EVO {

using Lumo::FTask;
using Lumo::Item;

// The master is stored before the base start runs, because subscribing does nothing while it is
// null. With another kind of master the base start still runs, but no event is counted.
void EvoTaskImplementation::BeginPlay(Lumo::ATaskMaster& Master) {
    evoMaster_ = dynamic_cast<EvoTaskMaster*>(&Master);
    if (!evoMaster_) {
        engine::Log::Error("Unable to cast Task Master to proper object type!");
    }
    ATaskImplementation::BeginPlay(Master);
}

void EvoTaskImplementation::ToggleSubscrptionToEvents(bool bSubscribe) {
    // Disconnecting first means that a second subscribe replaces the connection, so one event is
    // not counted twice.
    subscription_.Disconnect();
    if (bSubscribe && evoMaster_) {
        subscription_ = Subscribe(*evoMaster_);
    }
}

engine::Connection ResReceiveTask::Subscribe(EvoTaskMaster& Master) {
    return Master.EventOnResChange.Add([this](const Item& Res, int Delta) {
        const FTask& T = Task();
        // Counts gains of the task's own resource: a change of +30 adds 30, while a change of -30
        // is left to ResSpendTask. A task whose MaxAmount is not positive does not count.
        if (Delta > 0 && Res.UID == T.Progress.UID && T.Progress.MaxAmount > 0) {
            UpdateProgress(Delta);
        }
    });
}

engine::Connection ResSpendTask::Subscribe(EvoTaskMaster& Master) {
    return Master.EventOnResChange.Add([this](const Item& Res, int Delta) {
        const FTask& T = Task();
        if (Delta < 0 && Res.UID == T.Progress.UID && T.Progress.MaxAmount > 0) {
            // Progress counts upward, so the negative change is flipped: a Delta of -30 adds 30.
            UpdateProgress(Lumo::SubAmounts(0, Delta));
        }
    });
}

engine::Connection CombatResultTask::Subscribe(EvoTaskMaster& Master) {
    return Master.EventOnCombatResult.Add([this](const Orb::CombatResult& R) {
        // Progress.Type names the mode and Progress.UID what is counted. With "ARCADE" and "Kill",
        // an arcade battle with 4 kills adds 4 and a quick match adds nothing.
        const Item& P = Task().Progress;
        const bool bMode = (P.Type == "QM" && R.Mode == Orb::ECombatMode::QUICK_MATCH) ||
                           (P.Type == "ARCADE" && R.Mode == Orb::ECombatMode::ARCADE);
        if (!bMode) {
            return;
        }
        if (P.UID == "Play") {
            UpdateProgress(1);
        } else if (P.UID == "Win" && R.Result == Orb::CombatResult::EResult::WIN) {
            UpdateProgress(1);
        } else if (P.UID == "Kill" && R.PlayerStats.Kills > 0) {
            UpdateProgress(R.PlayerStats.Kills);
        }
    });
}

engine::Connection UpgradePartTask::Subscribe(EvoTaskMaster& Master) {
    return Master.EventOnMechPartUp.Add([this](const Item&) { UpdateProgress(1); });
}

engine::Connection OpenBoxTask::Subscribe(EvoTaskMaster& Master) {
    // Steps by the number of openings, not by event: one event with Amount 3 adds 3.
    return Master.EventOnBoxOpened.Add(
        [this](const Lumo::FLootBox&, int Amount, const std::vector<Item>&) { UpdateProgress(Amount); });
}

std::unique_ptr<Lumo::ATaskImplementation> EvoTaskFactory::GetImplementation(FTask& InitialState) {
    const std::string& Kind = InitialState.ImplUID;
    // No kind means no implementation, so the caller has to handle null.
    if (Kind.empty()) {
        return nullptr;
    }
    if (Kind == "ResReceive") {
        return std::make_unique<ResReceiveTask>(InitialState);
    }
    if (Kind == "ResSpend") {
        return std::make_unique<ResSpendTask>(InitialState);
    }
    if (Kind == "CombatResult") {
        return std::make_unique<CombatResultTask>(InitialState);
    }
    if (Kind == "UpgradePart") {
        return std::make_unique<UpgradePartTask>(InitialState);
    }
    if (Kind == "OpenBox") {
        return std::make_unique<OpenBoxTask>(InitialState);
    }
    return TaskImplementationFactory::GetImplementation(InitialState);
}

bool EvoTaskFactory::IsKnownKind(std::string_view ImplUID) {
    // An exact, case-sensitive match against the constant list. GetImplementation compares its own
    // literals, so a new kind has to be added in both places.
    return std::find(Constants::EvoTasksImplUIDs.begin(), Constants::EvoTasksImplUIDs.end(), ImplUID) !=
           Constants::EvoTasksImplUIDs.end();
}

} // namespace EVO
