/*
 * Builds the skill choice for a controller from its level, skill table, forbidden skills and
 * number of active skills.
 */
#include "combat/actors/SkillOffer.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "core/Configs.h"

namespace Orb {

std::vector<FSkill> SkillOfferFor(const CombatPawnController& Controller, int Amount) {
    // A controller without a pawn is offered skills for level 0.
    const int Level = Controller.Pawn ? Controller.Pawn->CurrentLevel() : 0;
    return Configs::GetSkillsForSelection(Amount, Level, Controller.SkillsTable, Controller.ForbiddenSkills,
                                          static_cast<int>(Controller.ActiveSkills.size()));
}

} // namespace Orb
