#pragma once
// One participant of a battle: who it is, its team and the form it fights as. The pawn shares the
// record with the battle's start data.

#include "meta/FEvoForm.h"

#include <optional>
#include <string>

namespace Orb {

struct FCombatPlayer {
    // 0 is always the user's fighter; bots are 1, 2, ...
    int UID = 0;
    // Every fighter is its own team.
    int TeamID = 0;
    std::string HeroName;
    // A copy of the form being played (none before the battle sets it).
    std::optional<EVO::FEvoForm> CurrentEvoForm;

    const EVO::FEvoForm* Form() const { return CurrentEvoForm ? &*CurrentEvoForm : nullptr; }
};

} // namespace Orb
