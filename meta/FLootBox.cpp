#include "meta/FLootBox.h"

#include "core/EnumJson.h"
#include "core/JsonDateTime.h"
#include "items/JsonFields.h"

namespace Lumo {

namespace {
using EState = FLootBox::EState;
constexpr Orb::EnumJson::Names<EState, 5> kStateNames{{{EState::NONE, "NONE"},
                                                       {EState::NEW, "NEW"},
                                                       {EState::IDLE, "IDLE"},
                                                       {EState::OPENING, "OPENING"},
                                                       {EState::READY_TO_OPEN, "READY_TO_OPEN"}}};
} // namespace

void to_json(nlohmann::ordered_json& J, const FLootBox::EState& S) {
    J = static_cast<int32_t>(S);
}

void from_json(const nlohmann::ordered_json& J, FLootBox::EState& S) {
    S = Orb::EnumJson::FromJson(kStateNames, J, "FLootBox.EState");
}

void to_json(nlohmann::ordered_json& J, const FLootBox& B) {
    J = nlohmann::ordered_json{
        {"UID", B.UID},     {"OpenConditions", B.OpenConditions}, {"GACHAuid", B.GACHAuid},
        {"State", B.State}, {"TimeLabel", B.TimeLabel},           {"RewardAmount", B.RewardAmount}};
}

void from_json(const nlohmann::ordered_json& J, FLootBox& B) {
    FLootBox Parsed;
    if (JsonFields::IsRecord(J, "FLootBox")) {
        JsonFields::Read(J, "UID", Parsed.UID);
        JsonFields::Read(J, "OpenConditions", Parsed.OpenConditions);
        JsonFields::Read(J, "GACHAuid", Parsed.GACHAuid);
        Orb::EnumJson::Read(J, "State", kStateNames, Parsed.State);
        JsonFields::Read(J, "TimeLabel", Parsed.TimeLabel);
        JsonFields::Read(J, "RewardAmount", Parsed.RewardAmount);
    }
    B = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const FLootBoxStore& S) {
    nlohmann::ordered_json Slots = nlohmann::ordered_json::array();
    for (const auto& Slot : S.Slots) {
        Slots.push_back(Slot ? nlohmann::ordered_json(*Slot) : nlohmann::ordered_json());
    }
    J = nlohmann::ordered_json{{"Slots", std::move(Slots)},
                               {"SimultaneousOpeningBoxesCount", S.SimultaneousOpeningBoxesCount}};
}

void from_json(const nlohmann::ordered_json& J, FLootBoxStore& S) {
    FLootBoxStore Parsed;
    if (JsonFields::IsRecord(J, "FLootBoxStore")) {
        if (const auto It = J.find("Slots"); It != J.end() && !It->is_null()) {
            if (!It->is_array()) {
                throw nlohmann::ordered_json::type_error::create(302, "Slots must be a list", &*It);
            }
            for (const auto& Slot : *It) {
                Parsed.Slots.push_back(Slot.is_null() ? std::nullopt
                                                      : std::optional<FLootBox>(Slot.get<FLootBox>()));
            }
        }
        JsonFields::Read(J, "SimultaneousOpeningBoxesCount", Parsed.SimultaneousOpeningBoxesCount);
    }
    S = std::move(Parsed);
}

} // namespace Lumo
