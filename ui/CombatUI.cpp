#include "ui/CombatUI.h"

namespace Orb {

// Placeholder bodies until the battle screen lands.
void CombatUI::OnCombatInitComplete() {
    TimerTime = 0;
}

void CombatUI::UpdateStatsCorner(const CombatState& /*State*/) {}

void CombatUI::HandleKill(const CombatState& /*State*/, const FCombatPlayer& /*Dead*/, CombatPawn* /*Killer*/,
                          int /*KillerID*/) {}

void CombatUI::ShowRevivePanel(const Lumo::Item& /*Cost*/, std::function<void()> /*ReviveCallback*/,
                               std::function<void()> ExitCallback) {
    if (ExitCallback) {
        ExitCallback();
    }
}

void CombatUI::ShowCombatUI() {}

void CombatUI::OnMenuClick() {}

void CombatUI::OnCombatEnd(const CombatResult& /*Result*/, ECombatMode /*Mode*/) {}

} // namespace Orb
