#pragma once
// Content checks of the battle settings and the three mode configurations. Each returns one line per
// problem ("<asset>: <problem>"), empty when the content is sound.

#include "combat/actors/FEffect.h"
#include "combat/actors/FSkill.h"
#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/BossDuelConfigSO.h"
#include "combat/modes/QuickMatchConfigSO.h"
#include "core/CombatSettingsSO.h"
#include "meta/MetaContentChecks.h"

#include <string>
#include <vector>

namespace Orb::ContentChecks {

// The catalogues settings refer to; a missing catalogue skips those look-ups.
struct CombatCatalogues {
    const EffectsConfigSO* Effects = nullptr;
    const AllSkillsSO* Skills = nullptr;
    RewardVocabulary Rewards;
};

// Arenas, length, fighters, start effects, forbidden skills, rewards and the performance road; boss
// settings also their skills and effects.
std::vector<std::string> CheckCombatSettings(const CombatSettingsSO& Settings,
                                             const CombatCatalogues& Catalogues, const std::string& Asset);
std::vector<std::string> CheckQuickMatchConfig(const QuickMatchConfigSO& Config,
                                               const CombatCatalogues& Catalogues, const std::string& Asset);
std::vector<std::string> CheckArcadeConfig(const ArcadeConfigSO& Config, const CombatCatalogues& Catalogues,
                                           const std::string& Asset);
std::vector<std::string> CheckBossDuelConfig(const BossDuelConfigSO& Config,
                                             const CombatCatalogues& Catalogues, const std::string& Asset);

} // namespace Orb::ContentChecks
