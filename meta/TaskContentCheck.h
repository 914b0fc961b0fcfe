#pragma once
// Content check of the daily tasks for `orb --check-content`: one line per problem, empty when the
// configuration is sound.

#include "meta/TaskConfigSO.h"

#include <set>
#include <string>
#include <vector>

namespace Orb {

class ContentCheck;

// Every prototype with a UID, a kind the game counts and sound ranges; a first pack of known
// prototypes; a daily blueprint; a multiplier per difficulty; a sound reward road (BoxUIDs: known
// loot boxes, unset skips that check).
std::vector<std::string> ValidateTasks(const Lumo::TaskConfigSO& Tasks, const std::set<std::string>* BoxUIDs);

void CheckTasksContent(ContentCheck& Check);

} // namespace Orb
