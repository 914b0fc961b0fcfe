#pragma once
// The battle's shared enumerations and its result record, handed to every consumer of an outcome.

#include "combat/modes/CombatPlayerStatistics.h"
#include "items/Item.h"

#include <cstdint>
#include <vector>

namespace Orb {

enum class ECombatMode : int32_t { QUICK_MATCH = 0, ARCADE = 1, BOSS_DUEL = 2, TBA = 3 };

// BOSS marks an arcade stage that is a boss fight.
enum class ECombatSubMode : int32_t { NONE = 0, BOSS = 1, TBA = 2 };

struct CombatResult {
    // DRAW is never produced.
    enum class EResult : int32_t { NONE = 0, WIN = 1, LOSE = 2, DRAW = 3 };

    ECombatMode Mode = ECombatMode::TBA;
    ECombatSubMode SubMode = ECombatSubMode::NONE; // no mode sets it
    EResult Result = EResult::NONE;
    CombatPlayerStatistics PlayerStats;
    std::vector<Lumo::Item> Reward;
};

} // namespace Orb
