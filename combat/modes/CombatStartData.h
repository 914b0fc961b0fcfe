#pragma once
// What a mode hands to the battle: how many fighters play and who they are, the user first.

#include "combat/modes/FCombatPlayer.h"
#include "core/ConfigJson.h"

#include <vector>

namespace Orb {

struct CombatStartData {
    // x = fighters on the field at the start, y = fighters over the whole battle (reused bots included).
    Vector2Int ActiveMaxPlayers;
    // Players[0] is the user (UID 0); bots follow with UIDs 1, 2, ...
    std::vector<FCombatPlayer> Players;
};

} // namespace Orb
