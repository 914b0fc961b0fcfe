#pragma once
// One evolution form: a unit on the grid at (EvoBranch, Lvl), linked by UID to the next form of its
// chain, with what the form brings to a pawn that evolves into it in battle.

#include "combat/actors/FEffect.h"
#include "combat/actors/FSkill.h"
#include "core/FUnit.h"
#include "core/JsonRecord.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace EVO {

struct FEvoForm {
    // UID (also the form's UID), rarity and base stats.
    Orb::FUnit Unit;
    // Evolution level = grid row; also the battle level at which a pawn evolves into this form.
    int Lvl = 0;
    // Grid column.
    int EvoBranch = 0;
    // UID of the next form of the chain; empty at the chain's end.
    std::string Next;
    // Applied to a pawn when it evolves into this form in battle.
    std::vector<Orb::FEffect> Effects;
    std::vector<Orb::FSkill> Skills;

    const std::string& UID() const { return Unit.UID; }
};

constexpr auto JsonFieldsOf(const FEvoForm*) {
    using namespace Lumo::JsonFields;
    return Record("FEvoForm", Field("Unit", &FEvoForm::Unit), Field("Lvl", &FEvoForm::Lvl).Min(0),
                  Field("EvoBranch", &FEvoForm::EvoBranch).Min(0), Field("Next", &FEvoForm::Next),
                  Field<List>("Effects", &FEvoForm::Effects), Field<List>("Skills", &FEvoForm::Skills));
}

} // namespace EVO
