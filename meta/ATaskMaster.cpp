/*
 * Runs the daily task cycle: BeginPlay narrows the config, loads or generates the set, then builds
 * the reward road and the counters. Counters point into SaveData.Data, so the set must be final
 * before they are created, and a counter is removed while its record is still in place. Claiming a
 * task feeds its points to the road, and counted progress reaches EventTaskProgress through a
 * relay on each counter. Replacing or claiming a task saves before the master's own event fires.
 */
#include "meta/ATaskMaster.h"

#include "core/ConfigAssets.h"
#include "core/Persistence.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

#include <algorithm>

namespace Lumo {

namespace {
// What was read under the key; bRead stays false when nothing (readable) is stored.
struct StoredTasks {
    bool bRead = false;
    FUserTasks Value{};
};
void from_json(const nlohmann::ordered_json& J, StoredTasks& S) {
    if (J.is_null()) {
        return;
    }
    // The flag is set after the conversion, so a record that throws halfway is not taken as read.
    J.get_to(S.Value);
    S.bRead = true;
}
} // namespace

engine::DateTime ATaskMaster::UtcNow() const {
    return engine().clock().UtcNow();
}

engine::Random ATaskMaster::TasksRandom() const {
    // Drawn apart from the engine's generator, so a new day's tasks never change a seeded battle.
    return engine::Random(static_cast<uint64_t>(UtcNow().Microseconds()) ^ 0x7a5c3d1bULL);
}

// A set made on the 5th at 23:50 still counts at 23:59 and lapses at 00:00 on the 6th. A zero
// creation date never counts.
bool ATaskMaster::IsSetOfToday(engine::DateTime Created, engine::DateTime Now) {
    return !Created.IsZero() && Created.Date() >= Now.Date();
}

void ATaskMaster::BeginPlay(std::unique_ptr<TaskImplementationFactory> FactoryToSet) {
    Factory = std::move(FactoryToSet);
    if (!AllTasks) {
        if (auto Loaded = Orb::ConfigAssets::Get<TaskConfigSO>(ConfigAssetName)) {
            // A copy of our own: the master narrows the prototypes to the kinds its factory counts.
            AllTasks = std::make_shared<TaskConfigSO>(*Loaded);
        }
    }
    if (!AllTasks) {
        engine::Log::Error("Tasks are null");
        return;
    }
    // A kind the factory cannot count would sit in the list for the whole day: keep it out.
    AllTasks->RestrictAvailable([this](const FTask& Proto) {
        // The factory takes a mutable task, so it gets a copy and the prototype stays untouched.
        // The implementation it returns is dropped at once without BeginPlay. With no factory,
        // every kind is refused.
        FTask Probe(Proto);
        if (Factory && Factory->GetImplementation(Probe)) {
            return true;
        }
        engine::Log::Error("Unknown task kind, the task is never given",
                           Proto.UID + " (" + Proto.ImplUID + ")");
        return false;
    });
    const engine::DateTime Now = UtcNow();
    const std::optional<FUserTasks> Loaded = Load(SaveKey());
    const bool bLoadedValid = Loaded && Loaded->HasValidTasks() && IsSetOfToday(Loaded->Created, Now);
    if (bLoadedValid) {
        SaveData = *Loaded;
    } else {
        engine::Random Rng = TasksRandom();
        std::vector<FTask> Tasks;
        // Nothing readable means a new user; a set that is stale or has invalid tasks means a
        // returning one. If the daily generation gives nothing, the set stays empty but is still
        // stamped with Now.
        if (!Loaded) {
            Tasks = AllTasks->GenerateForNewUser(Rng);
        } else if (auto Daily = AllTasks->GenerateNewTasks(Rng)) {
            Tasks = std::move(*Daily);
        }
        SaveData = FUserTasks{std::move(Tasks), Now};
    }
    InitRewardRoad();
    InitTasksImplementations();
    // Save returns early until this is set, so it must come before the save of a freshly generated
    // set below.
    bStarted = true;
    if (!bLoadedValid) {
        Save();
    }
}

std::optional<FUserTasks> ATaskMaster::Load(const std::string& Key) const {
    StoredTasks S = Persistence::GetEncrypted(Key, StoredTasks{});
    return S.bRead ? std::optional<FUserTasks>(std::move(S.Value)) : std::nullopt;
}

void ATaskMaster::Save() {
    if (!bStarted) {
        return; // nothing loaded yet: never overwrite a saved set with an empty one
    }
    engine::PrefsStore::Batch Batch(engine().prefs());
    Persistence::SaveEncrypted(SaveKey(), SaveData);
    if (RewardRoad) {
        RewardRoad->Save();
    }
}

void ATaskMaster::InitRewardRoad() {
    if (!AllTasks || !AllTasks->RewardRoadConfig) {
        engine::Log::Error("Unablt to init Reward Road for tasks!");
        RewardRoad.reset();
        return;
    }
    RewardRoad = std::make_unique<Orb::AProgress>(AllTasks->RewardRoadConfig.Asset);
    // Init must come before Load: it builds the save keys, and Load gives up without them.
    RewardRoad->Init(0);
    RewardRoad->Load();
    // With 5 levels this fires at ClaimedReward 4. A saved mark of 6 on a ladder since cut to 5
    // levels is first repaired to 4 by Load, so it restarts the road too.
    if (RewardRoad->LevelsCount() == RewardRoad->ClaimedReward + 1) {
        RewardRoad->Init(0);
        RewardRoad->ClaimedReward = -1;
    }
}

void ATaskMaster::InitTasksImplementations() {
    // EndPlay runs before the counters are destroyed, so each can unsubscribe while it still has
    // its master.
    for (auto& Impl : ActiveTasks) {
        Impl->EndPlay();
    }
    ActiveTasks.clear();
    // Taken by reference on purpose: each counter keeps the address of its record, so anything
    // that moves this vector's elements must rebuild or rebind the counters.
    for (FTask& Task : SaveData.Data) {
        InitImplementation(Task);
    }
}

void ATaskMaster::InitImplementation(FTask& Task) {
    // A task loaded as COMPLETE gets no counter, so it stops counting past its goal after a
    // restart and only waits to be claimed.
    if (Task.State != FTask::EState::NEW && Task.State != FTask::EState::IDLE) {
        return;
    }
    if (!Factory) {
        return;
    }
    std::unique_ptr<ATaskImplementation> Impl = Factory->GetImplementation(Task);
    if (!Impl) {
        return;
    }
    // The relay is attached after BeginPlay, so progress counted during BeginPlay changes the
    // record without raising EventTaskProgress.
    Impl->BeginPlay(*this);
    Impl->MasterRelay =
        Impl->EventOnTaskProgressChange.Add([this](const FTask& T) { EventTaskProgress.Invoke(T); });
    ActiveTasks.push_back(std::move(Impl));
}

bool ATaskMaster::RemoveTaskImplFor(const FTask& Task) {
    // Matches by address, not by content: pass the record inside SaveData, as a copy would find
    // nothing.
    const auto It = std::find_if(ActiveTasks.begin(), ActiveTasks.end(),
                                 [&Task](const auto& Impl) { return &Impl->Task() == &Task; });
    if (It == ActiveTasks.end()) {
        return false;
    }
    (*It)->EndPlay();
    ActiveTasks.erase(It);
    return true;
}

std::optional<FTask> ATaskMaster::ReplaceTask(int Index) {
    FTask* Old = SaveData.Get(Index);
    if (!Old || !AllTasks) {
        return std::nullopt;
    }
    engine::Random Rng = TasksRandom();
    // Generated before anything is removed, so a failure here leaves the old task and its counter
    // running.
    std::optional<FTask> New = AllTasks->GenerateByDifficulty(Rng, Old->Difficulty, Index);
    if (!New) {
        return std::nullopt;
    }
    // The removal always runs, as it is the first operand. The warning is kept to states that
    // should have had a counter; complete or claimed tasks may rightly have none.
    if (!RemoveTaskImplFor(*Old) && Old->State != FTask::EState::COMPLETE &&
        Old->State != FTask::EState::REWARD_CLAIMED) {
        engine::Log::Warning("Unable to remove task implementatino for: " + std::to_string(Index));
    }
    if (!SaveData.ReplaceTask(Index, *New)) {
        engine::Log::Error("Uanble to replace task! " + std::to_string(Index));
        return std::nullopt;
    }
    // Fetched again because the counter must bind to the stored record, not to the local New.
    InitImplementation(*SaveData.Get(Index));
    Save();
    EventTasksChanged.Invoke();
    return New;
}

std::optional<Item> ATaskMaster::ClaimReward(int TaskIndex) {
    FTask* Task = SaveData.Get(TaskIndex);
    if (!Task) {
        engine::Log::Error("Unable to claim reward on task Index: " + std::to_string(TaskIndex));
        return std::nullopt;
    }
    if (Task->State != FTask::EState::COMPLETE) {
        engine::Log::Error("Unable to get reward! Wrong state: " +
                           std::string(FTask::StateName(Task->State)));
        return std::nullopt;
    }
    // A completed task may still be counting (it counts past its goal until claimed).
    RemoveTaskImplFor(*Task);
    // Changed before the save, so the claimed state and the road's points are stored together and
    // a second claim fails the state check above.
    Task->State = FTask::EState::REWARD_CLAIMED;
    if (RewardRoad) {
        RewardRoad->ReportProgress(Task->Reward.Amount);
    }
    Save();
    EventTaskProgress.Invoke(*Task);
    return Task->Reward;
}

bool ATaskMaster::ClaimRewardRoad(int Index) {
    if (!RewardRoad) {
        return false;
    }
    RewardRoad->ClaimReward(Index);
    bool bRestarted = false;
    if (RewardRoad->ClaimedReward == RewardRoad->LevelsCount() - 1) {
        engine::Log::Warning("Init new reward road!");
        // Init resets the amount, level and interval but not the claimed mark, hence the separate
        // reset. Points beyond the last level are not carried over.
        RewardRoad->Init(0);
        RewardRoad->ClaimedReward = -1;
        bRestarted = true;
    }
    Save();
    return bRestarted;
}

int ATaskMaster::CompleteTasksCount() const {
    return static_cast<int>(std::count_if(SaveData.Data.begin(), SaveData.Data.end(),
                                          [](const FTask& T) { return T.State == FTask::EState::COMPLETE; }));
}

int ATaskMaster::SecondsToNextDay() const {
    const engine::DateTime Now = UtcNow();
    // At 23:59:30 this gives 30, and exactly at midnight a full day of 86400.
    return std::max(0, static_cast<int>((Now.Date().AddDays(1) - Now).TotalSeconds()));
}

// Only stops the counters; it does not save the set.
void ATaskMaster::OnDestroy() {
    for (auto& Impl : ActiveTasks) {
        Impl->EndPlay();
    }
    ActiveTasks.clear();
}

} // namespace Lumo
