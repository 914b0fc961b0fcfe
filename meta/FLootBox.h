#pragma once
// A timed loot box as it sits in a slot (a copy of a configured box), the slot store and the box UIDs.
// Saved under "LootBoxesKey": {"Slots":[box or null], "SimultaneousOpeningBoxesCount"}; a box is
// {"UID","OpenConditions"(Item),"GACHAuid","State"(number),"TimeLabel"(ISO date-time),"RewardAmount"}.
// "State" is written as its number; names ("OPENING") are accepted in content.

#include "core/JsonDateTime.h"
#include "core/JsonRecord.h"
#include "engine/time/DateTime.h"
#include "items/Item.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo {

// Box kinds the program knows; a UID starting with SupplyBoxPrefix is a supply box.
namespace LootBoxUID {
inline constexpr std::string_view CommonBox = "CommonBox";
inline constexpr std::string_view UncommonBox = "UncommonBox";
inline constexpr std::string_view RareBox = "RareBox";
inline constexpr std::string_view EpicBox = "EpicBox";
inline constexpr std::string_view LegendaryBox = "LegendaryBox";
inline constexpr std::string_view Supply1 = "SUPPLY_1";
} // namespace LootBoxUID

struct FLootBox {
    enum class EState : int32_t { NONE = 0, NEW = 1, IDLE = 2, OPENING = 3, READY_TO_OPEN = 4 };

    static constexpr std::string_view SupplyBoxPrefix = "SUPPLY";

    std::string UID{};
    // MaxAmount = opening time in seconds, Amount = seconds elapsed.
    Item OpenConditions{};
    // The gacha box that supplies the reward.
    std::string GACHAuid{};
    EState State = EState::NONE;
    // UTC start of the opening, moved back by speed-ups; zero = not started.
    engine::DateTime TimeLabel{};
    // Gacha draws per opening.
    int RewardAmount = 1;

    bool IsSupply() const { return IsSupplyUID(UID); }
    static bool IsSupplyUID(std::string_view BoxUID) { return BoxUID.starts_with(SupplyBoxPrefix); }

    bool operator==(const FLootBox&) const = default;
};

struct FLootBoxStore {
    // An entry may be empty (no box).
    std::vector<std::optional<FLootBox>> Slots{};
    // Most ordinary boxes that may be OPENING at once.
    int SimultaneousOpeningBoxesCount = 0;

    // No box, or a box with an empty UID.
    static bool IsEmptySlot(const std::optional<FLootBox>& Slot) { return !Slot || Slot->UID.empty(); }

    bool operator==(const FLootBoxStore&) const = default;
};

void to_json(nlohmann::ordered_json& J, const FLootBox::EState& S);
void from_json(const nlohmann::ordered_json& J, FLootBox::EState& S);
constexpr auto JsonFieldsOf(const FLootBox*) {
    using namespace JsonFields;
    return Record("FLootBox", Field("UID", &FLootBox::UID),
                  Field("OpenConditions", &FLootBox::OpenConditions), Field("GACHAuid", &FLootBox::GACHAuid),
                  Field("State", &FLootBox::State), Field("TimeLabel", &FLootBox::TimeLabel),
                  Field("RewardAmount", &FLootBox::RewardAmount).Min(0));
}

constexpr auto JsonFieldsOf(const FLootBoxStore*) {
    using namespace JsonFields;
    return Record(
        "FLootBoxStore", Field("Slots", &FLootBoxStore::Slots),
        Field("SimultaneousOpeningBoxesCount", &FLootBoxStore::SimultaneousOpeningBoxesCount).Min(0));
}

} // namespace Lumo
