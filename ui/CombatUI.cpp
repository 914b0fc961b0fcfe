#include "ui/CombatUI.h"

namespace Orb {

// Placeholder bodies until the battle screen lands.
void CombatUI::OnCombatInitComplete() {
    TimerTime = 0;
}

void CombatUI::ShowCombatUI() {}

void CombatUI::OnMenuClick() {}

} // namespace Orb
