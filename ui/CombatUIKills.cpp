// The battle screen's kill feed, streak banner and corner counters.
#include "ui/CombatUI.h"

namespace Orb {

// Placeholder bodies until the kill feed lands.
void CombatUI::UpdateStatsCorner(const CombatState& /*State*/) {}

void CombatUI::HandleKill(const CombatState& /*State*/, const FCombatPlayer& /*Dead*/, CombatPawn* /*Killer*/,
                          int /*KillerID*/) {}

} // namespace Orb
