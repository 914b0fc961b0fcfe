// The battle screen's revive offer and end screen.
#include "ui/CombatUI.h"

namespace Orb {

// Placeholder bodies until the end screen lands: the offer is declined at once.
void CombatUI::ShowRevivePanel(const Lumo::Item& /*Cost*/, std::function<void()> /*ReviveCallback*/,
                               std::function<void()> ExitCallback) {
    if (ExitCallback) {
        ExitCallback();
    }
}

void CombatUI::OnCombatEnd(const CombatResult& /*Result*/, ECombatMode /*Mode*/) {}

} // namespace Orb
