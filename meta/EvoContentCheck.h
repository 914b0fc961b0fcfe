#pragma once
// Content checks of the evolution grid and its upgrade prices for `orb --check-content`: one line per
// problem ("<what> '<uid>' <how it is wrong>", the file is the caller's), empty when the content is sound.

#include "combat/actors/FEffect.h"
#include "combat/actors/FGun.h"
#include "combat/actors/FSkill.h"
#include "meta/EvoFormUpgradeConfigSO.h"
#include "meta/EvoFormsSO.h"

#include <string>
#include <vector>

namespace EVO {

// The catalogues the forms refer to; an unset one skips its check.
struct EvoCheckCatalogues {
    const Orb::EffectsConfigSO* Effects = nullptr;
    const Orb::AllSkillsSO* Skills = nullptr;
    const Orb::GunsSO* Guns = nullptr;
    const Orb::ProjectilesSO* Projectiles = nullptr;
};

// Cells (one form each, valid coordinates, unique UIDs), chains (every branch starts in row 0, links
// stay in their branch, climb rows, end within the stat walk and reach every form of the branch), base
// stats, rarities, the default form in [0, 0], the effects and skills the forms bring, and the gun
// every form fights with. The grid must have been built (OnEnable).
std::vector<std::string> ValidateEvoForms(const EvoFormsSO& Forms, const EvoCheckCatalogues& Catalogues);

// Coefficients for every row of a grid with LevelCount rows, none negative.
std::vector<std::string> ValidateEvoUpgradeConfig(const EvoFormUpgradeConfigSO& Config, int LevelCount);

} // namespace EVO

namespace Orb {
class ContentCheck;
// The two checks above over the content folder's EvolutionConfig and EvoUpgradeConfig, with the
// registry's catalogues; for the check list of core/ContentCheck.cpp.
void CheckEvoGridContent(ContentCheck& Check);
} // namespace Orb
