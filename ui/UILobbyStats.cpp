/*
 * Writes a form's damage and health into their labels, and beside them what the next upgrade would
 * add; missing labels are skipped.
 */
#include "ui/UILobbyStats.h"

#include "engine/ui/Text.h"
#include "meta/Evolution.h"

#include <string>

namespace EVO {

namespace {

// 120 now and 132 next gives "+12"; an equal or lower next value clears the label.
void SetAdded(const engine::Ref<engine::Text>& Label, int Now, int Next, bool bShow) {
    if (!Label) {
        return;
    }
    Label->text = bShow && Next > Now ? "+" + std::to_string(Next - Now) : std::string();
}

} // namespace

void UILobbyStats::RefreshStats(const FEvoForm* Form, bool bCanUpgrade) {
    RefreshStats(EvoWorld::Current(), Form, bCanUpgrade);
}

void UILobbyStats::RefreshStats(const EvoWorld& W, const FEvoForm* Form, bool bCanUpgrade) {
    const int Damage = Evolution::GetDamage(W, Form, false);
    const int Health = Evolution::GetHealth(W, Form, false);
    if (DamageText) {
        DamageText->text = std::to_string(Damage);
    }
    if (HealthText) {
        HealthText->text = std::to_string(Health);
    }
    // Without an upgrade the current value stands in for the next one, so the upgraded stat is not
    // computed.
    SetAdded(DamageAddedText, Damage, bCanUpgrade ? Evolution::GetDamage(W, Form, true) : Damage,
             bCanUpgrade);
    SetAdded(HealthAddedText, Health, bCanUpgrade ? Evolution::GetHealth(W, Form, true) : Health,
             bCanUpgrade);
}

} // namespace EVO
