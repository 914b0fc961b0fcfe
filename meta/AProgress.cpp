#include "meta/AProgress.h"

#include "core/Persistence.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Orb {

using engine::Log;

AProgress::AProgress(std::shared_ptr<const ProgressConfigSO> InConfig) : Config(std::move(InConfig)) {
    if (Config) {
        CurrentInterval = Config->ProgressItem;
    }
}

void AProgress::SetIntervalFromLookup(int Amount) {
    int CurrentRequired = 0;
    int NextRequired = ProgressConfigSO::NoNextRequired;
    if (Config) {
        CurrentLevel = Config->GetLevel(Amount, CurrentRequired, NextRequired);
    } else {
        CurrentLevel = -1;
    }
    // The lookup's bounds equal GetExpValesForLevel wherever a next level exists, and give an open
    // interval at the top or below the first level.
    CurrentInterval.Amount = CurrentRequired;
    CurrentInterval.MaxAmount = NextRequired;
}

void AProgress::Init(int Amount) {
    CurrentInterval = Config ? Config->ProgressItem : Lumo::Item();
    SetIntervalFromLookup(Amount);
    CurrentAmount = Amount;
    if (Config && !Config->Key.empty()) {
        KeyProgress = Config->Key + ProgressKeySuffix;
        KeyLevel = Config->Key + LevelKeySuffix;
        KeyClaimedRewardIndex = Config->Key + ClaimedKeySuffix;
    }
}

int AProgress::ReportProgress(int DeltaProgress) {
    CurrentAmount = Lumo::AddAmounts(CurrentAmount, DeltaProgress);
    int CurrentRequired = 0;
    int NextRequired = ProgressConfigSO::NoNextRequired;
    const int NewLevel = Config ? Config->GetLevel(CurrentAmount, CurrentRequired, NextRequired) : -1;
    // A forced level (SetLevel) above what the amount reaches must not read as levels lost.
    const int DeltaLevel = std::max(0, NewLevel - CurrentLevel);
    if (DeltaLevel > 0) {
        CurrentInterval.Amount = CurrentRequired;
        CurrentInterval.MaxAmount = NextRequired;
        CurrentLevel = NewLevel;
    }
    EventOnProgressChange.Invoke(CurrentInterval, CurrentAmount, CurrentLevel, DeltaLevel);
    return DeltaLevel;
}

void AProgress::SetLevel(int NewLevel) {
    CurrentLevel = NewLevel;
    const auto Interval = Config ? Config->GetExpValesForLevel(NewLevel) : std::nullopt;
    if (!Interval) {
        Log::Error("Something went wrong here!");
        return;
    }
    CurrentInterval.Amount = Interval->first;
    CurrentInterval.MaxAmount = Interval->second;
}

void AProgress::ClaimReward(int RewardIndex) {
    ClaimedReward = std::max(ClaimedReward, RewardIndex);
}

std::optional<Lumo::Item> AProgress::GetReward(int LevelIndex) const {
    return Config ? Config->GetReward(LevelIndex) : std::nullopt;
}

bool AProgress::CanClaimReward(int LevelIndex) const {
    return LevelIndex >= 0 && LevelIndex < LevelsCount() && LevelIndex <= CurrentLevel &&
           !IsRewardClaimed(LevelIndex);
}

int AProgress::ClaimableRewardsCount() const {
    int Count = 0;
    for (int i = 0; i < LevelsCount(); ++i) {
        Count += CanClaimReward(i) ? 1 : 0;
    }
    return Count;
}

int AProgress::LevelsCount() const {
    return Config ? static_cast<int>(Config->Levels.size()) : 0;
}

bool AProgress::HasSaveKeys() const {
    if (KeyProgress.empty() || KeyLevel.empty()) {
        Log::Error("Empty save keys! Check progress config!");
        return false;
    }
    return true;
}

void AProgress::Save() const {
    if (!HasSaveKeys()) {
        return;
    }
    // One logical save: the three counters never disagree after a crash.
    engine::PrefsStore::Batch Batch(engine::Engine::Current().prefs());
    Lumo::Persistence::SaveEncrypted(KeyProgress, CurrentAmount);
    Lumo::Persistence::SaveEncrypted(KeyLevel, CurrentLevel);
    Lumo::Persistence::SaveEncrypted(KeyClaimedRewardIndex, ClaimedReward);
}

void AProgress::Load() {
    if (!HasSaveKeys()) {
        return;
    }
    CurrentAmount = Lumo::Persistence::GetEncrypted<int>(KeyProgress, 0);
    CurrentLevel = Lumo::Persistence::GetEncrypted<int>(KeyLevel, 0);
    ClaimedReward = Lumo::Persistence::GetEncrypted<int>(KeyClaimedRewardIndex, -1);
    // A claim index the road cannot have (-99999 would claim nothing ever again, a large one every
    // prize unseen) and a negative amount take the nearest valid value.
    ClaimedReward = Lumo::Persistence::RepairLoaded(KeyClaimedRewardIndex, "the claimed prize", ClaimedReward,
                                                    -1, LevelsCount() - 1);
    CurrentAmount = Lumo::Persistence::RepairLoaded(KeyProgress, "the amount", CurrentAmount, 0,
                                                    std::numeric_limits<int>::max());

    if (const auto Interval = Config ? Config->GetExpValesForLevel(CurrentLevel) : std::nullopt) {
        CurrentInterval.Amount = Interval->first;
        CurrentInterval.MaxAmount = Interval->second;
        return;
    }
    // No following level to form the interval: the top level, below the first, or a level the ladder
    // does not have.
    Log::Error("Unable to initialize AProgress from save data!  Amount: " + std::to_string(CurrentAmount) +
               "  Level: " + std::to_string(CurrentLevel) +
               "  ClaimedReward: " + std::to_string(ClaimedReward));
    const int Count = LevelsCount();
    if (CurrentLevel == Count - 1 && Count > 0) {
        // The top level has no end: the same open interval a report gives there.
        CurrentInterval.Amount = Config->Levels.back().Required;
        CurrentInterval.MaxAmount = ProgressConfigSO::NoNextRequired;
    } else if (CurrentLevel == -1 && Count > 0) {
        // Below the first level: open up to the first threshold.
        CurrentInterval.Amount = 0;
        CurrentInterval.MaxAmount = Config->Levels.front().Required;
    } else {
        // A level the ladder does not have would leave the road stuck (no report could raise it and
        // no dot would be current): take the one the saved amount reaches.
        SetIntervalFromLookup(CurrentAmount);
    }
}

} // namespace Orb
