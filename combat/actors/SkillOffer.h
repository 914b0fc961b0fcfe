#pragma once
// The level-up offer of one fighter: up to three different skills drawn by weight from the catalogue
// with the engine's seeded generator, filtered by the fighter's level, the skills it already took to
// their maximum, its forbidden skills and its active-skill limit. Bots and the player ask the same way.

#include "combat/actors/FSkill.h"

#include <vector>

namespace Orb {

class CombatPawnController;

// Skills one level-up offers.
inline constexpr int kSkillOfferSize = 3;

// The offer for Controller's fighter (its pawn's level; a controller without a pawn draws at level 0).
// Empty when there is no catalogue or nothing is left to offer.
std::vector<FSkill> SkillOfferFor(const CombatPawnController& Controller, int Amount = kSkillOfferSize);

} // namespace Orb
