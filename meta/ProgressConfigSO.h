#pragma once
// A ladder of levels, each reached at an amount and each with an optional prize. Shared read-only data
// behind every progress road: the rating leagues, the task road, battle levels and reward tables.

#include "core/JsonRecord.h"
#include "items/Item.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orb {

// One rung of a road. Named AProgress::Level where the road uses it.
struct ProgressLevel {
    // The amount at which the level is reached.
    int Required = 0;
    // A "Resource" or "LootBox" prize; none for a plain rung.
    std::optional<Lumo::Item> Reward;

    bool operator==(const ProgressLevel&) const = default;
};

class ProgressConfigSO {
public:
    // What the interval end means when there is no next level.
    static constexpr int NoNextRequired = 999999999;

    // Base of the save keys; for a league also its name with the league number after 7 characters.
    std::string Key;
    // Template of the current-interval item.
    Lumo::Item ProgressItem;
    // Ascending Required, the first normally 0.
    std::vector<ProgressLevel> Levels;

    // Index of the highest level reached with CurrentProgress (-1 below the first or without levels),
    // with the Required of that level and of the next one (NoNextRequired past the top).
    int GetLevel(int CurrentProgress, int& CurrentRequired, int& NextRequired) const;
    int GetLevel(int CurrentProgress) const;

    // (Required of Level, Required of Level + 1); none below 0 or at/after the last level.
    std::optional<std::pair<int, int>> GetExpValesForLevel(int Level) const;

    // The prize of a level; none outside the list or for a plain rung.
    std::optional<Lumo::Item> GetReward(int LevelIndex) const;

    // Required of the first and last level; (0, 0) without levels.
    std::pair<int, int> GetBounds() const;

    bool operator==(const ProgressConfigSO&) const = default;
};

// An authored blank item ({"Type":"","UID":""}) stands for "no prize"; none is written as null.
struct Prize {
    static void Read(const nlohmann::ordered_json& J, const char* Key, std::optional<Lumo::Item>& Out);
    static nlohmann::ordered_json Write(const std::optional<Lumo::Item>& Value) {
        return Lumo::JsonFields::WriteValue(Value);
    }
};

constexpr auto JsonFieldsOf(const ProgressLevel*) {
    using namespace Lumo::JsonFields;
    return Record("Level", Field("Required", &ProgressLevel::Required),
                  Field<Prize>("Reward", &ProgressLevel::Reward));
}
constexpr auto JsonFieldsOf(const ProgressConfigSO*) {
    using namespace Lumo::JsonFields;
    return Record("ProgressConfigSO", Field("Key", &ProgressConfigSO::Key),
                  Field("ProgressItem", &ProgressConfigSO::ProgressItem),
                  Field("Levels", &ProgressConfigSO::Levels));
}

} // namespace Orb
