#pragma once
// A progress road: an accumulating amount climbs the levels of a ProgressConfigSO, and the prizes of
// reached levels are claimed by hand. One class serves the rating leagues, the task road, the battle
// levels of a pawn, the arcade and boss progress. Saved as three scrambled integers.

#include "core/SavedKeys.h"
#include "engine/core/Event.h"
#include "items/Item.h"
#include "meta/ProgressConfigSO.h"

#include <memory>
#include <optional>
#include <string>

namespace Orb {

class AProgress {
public:
    using Level = ProgressLevel;

    static constexpr const char* ProgressKeySuffix = Lumo::SavedKeys::ProgressSuffix;
    static constexpr const char* LevelKeySuffix = Lumo::SavedKeys::LevelSuffix;
    static constexpr const char* ClaimedKeySuffix = Lumo::SavedKeys::ClaimedSuffix;

    explicit AProgress(std::shared_ptr<const ProgressConfigSO> InConfig);
    virtual ~AProgress() = default;
    AProgress(const AProgress&) = delete;
    AProgress& operator=(const AProgress&) = delete;

    // After every reported change: the interval, the amount, the level and the levels gained.
    engine::Event<const Lumo::Item& /*CurrentInterval*/, int /*CurrentAmount*/, int /*CurrentLevel*/,
                  int /*DeltaLevel*/>
        EventOnProgressChange;

    // Copy of the config's ProgressItem: Amount = Required of the current level, MaxAmount = Required of
    // the next one (ProgressConfigSO::NoNextRequired past the top).
    Lumo::Item CurrentInterval;
    int CurrentAmount = 0;
    // Highest level reached, -1 below the first.
    int CurrentLevel = -1;
    // High-water mark: every level up to this index counts as claimed.
    int ClaimedReward = -1;
    std::shared_ptr<const ProgressConfigSO> Config;
    std::string KeyProgress;
    std::string KeyLevel;
    std::string KeyClaimedRewardIndex;

    // Sets the road up for an amount, and the save keys when the config has a key.
    void Init(int Amount);
    // Adds to the amount; returns the levels gained. Levels never go down: a lower amount only lowers
    // CurrentAmount, and the result (and the event's delta) is then 0.
    int ReportProgress(int DeltaProgress);
    // Forces a level without touching the amount.
    void SetLevel(int NewLevel);
    void ClaimReward(int RewardIndex);
    std::optional<Lumo::Item> GetReward(int LevelIndex) const;

    bool IsRewardClaimed(int LevelIndex) const { return LevelIndex <= ClaimedReward; }
    // Reached and not yet claimed (a level without a prize is claimable too: it only moves the mark).
    bool CanClaimReward(int LevelIndex) const;
    // How many levels CanClaimReward answers true for.
    int ClaimableRewardsCount() const;
    int LevelsCount() const;

    void Save() const;
    void Load();

private:
    void SetIntervalFromLookup(int Amount);
    bool HasSaveKeys() const;
};

} // namespace Orb
