/*
 * Converts a loot box state to and from JSON, writing the enum's number and reading through the
 * name table.
 */
#include "meta/FLootBox.h"

#include "core/EnumJson.h"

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
    // Saves hold this number, so renumbering the enumerators would change what existing saves
    // mean.
    J = static_cast<int32_t>(S);
}

void from_json(const nlohmann::ordered_json& J, FLootBox::EState& S) {
    // A new state also needs a row in kStateNames to be readable by name.
    S = Orb::EnumJson::FromJson(kStateNames, J, "FLootBox.EState");
}

} // namespace Lumo
