/*
 * Maps a progress amount to a level on a ladder of ascending thresholds and hands out level bounds
 * and prizes by index. The level lookups read only Levels, change nothing in it and answer an
 * index they cannot serve with nullopt.
 */
#include "meta/ProgressConfigSO.h"

#include "core/JsonFields.h"

namespace Orb {

namespace JsonFields = Lumo::JsonFields;

int ProgressConfigSO::GetLevel(int CurrentProgress, int& CurrentRequired, int& NextRequired) const {
    CurrentRequired = 0;
    NextRequired = NoNextRequired;
    if (Levels.empty()) {
        return -1;
    }
    // Stops at the first threshold above CurrentProgress, so this relies on Levels ascending. With
    // 0, 10, 30 and progress 15, index 2 stops the walk and the result is level 1 with bounds 10
    // and 30; progress 10 already reaches level 1.
    for (size_t i = 0; i < Levels.size(); ++i) {
        if (Levels[i].Required > CurrentProgress) {
            NextRequired = Levels[i].Required;
            return static_cast<int>(i) - 1;
        }
        CurrentRequired = Levels[i].Required;
    }
    return static_cast<int>(Levels.size()) - 1;
}

int ProgressConfigSO::GetLevel(int CurrentProgress) const {
    int CurrentRequired = 0;
    int NextRequired = 0;
    return GetLevel(CurrentProgress, CurrentRequired, NextRequired);
}

std::optional<std::pair<int, int>> ProgressConfigSO::GetExpValesForLevel(int Level) const {
    if (Level < 0 || static_cast<size_t>(Level) + 1 >= Levels.size()) {
        return std::nullopt;
    }
    const auto Index = static_cast<size_t>(Level);
    return std::make_pair(Levels[Index].Required, Levels[Index + 1].Required);
}

std::optional<Lumo::Item> ProgressConfigSO::GetReward(int LevelIndex) const {
    if (LevelIndex < 0 || static_cast<size_t>(LevelIndex) >= Levels.size()) {
        return std::nullopt;
    }
    return Levels[static_cast<size_t>(LevelIndex)].Reward;
}

std::pair<int, int> ProgressConfigSO::GetBounds() const {
    if (Levels.empty()) {
        return {0, 0};
    }
    return {Levels.front().Required, Levels.back().Required};
}

void Prize::Read(const nlohmann::ordered_json& J, const char* Key, std::optional<Lumo::Item>& Out) {
    std::optional<Lumo::Item> Reward;
    Lumo::JsonFields::Read(J, Key, Reward);
    // A blank item leaves Out as it was.
    if (Reward && (!Reward->Type.empty() || !Reward->UID.empty())) {
        Out = std::move(Reward);
    }
}

} // namespace Orb
