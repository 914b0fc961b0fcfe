#pragma once
// What a finished battle leaves in the player's records, written as one transaction: the reward into
// the inventory (a loot box goes to a slot and its item carries the slot index, -1 when all were
// full), the statistics of the battle, the rating road (it follows the RATING change) and the game
// instance's LastReward. A run killed in the middle keeps the records as they were before the battle;
// nothing is ever half granted.
//
//   GrantCombatResult(Result);           // in EndPlay, before the end screen is handed Result
//   GrantDoubleReward(Slider.ShownReward()); // the end screen's doubling, after its ad finished

#include "combat/modes/ECombatMode.h"
#include "items/Item.h"

#include <vector>

namespace Orb {

// Grants Result.Reward (updated in place as the inventory added it) and the battle's statistics, then
// saves. Without a game instance or a user nothing is granted and false is returned.
bool GrantCombatResult(CombatResult& Result);

// The doubling: every resource of Again once more into the inventory, and the same added to its entry
// of LastReward (the lobby shows what was won, no more), in one save. Amounts below 1 add nothing.
bool GrantDoubleReward(const std::vector<Lumo::Item>& Again);

} // namespace Orb
