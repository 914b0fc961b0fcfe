#include "meta/EvoTaskMaster.h"

#include "items/Inventory.h"

namespace EVO {

void EvoTaskMaster::ListenTo(
    Orb::Inventory* Inv, engine::Event<const Orb::CombatResult&>& CombatResults,
    engine::Event<const Lumo::FLootBox&, int, const std::vector<Lumo::Item>&>& BoxesOpened) {
    resChange_.Disconnect();
    if (Inv) {
        resChange_ = Inv->EventOnResChange.Add(
            [this](const Lumo::Item& Current, int Delta, bool) { EventOnResChange.Invoke(Current, Delta); });
    }
    combatResult_ = CombatResults.Add([this](const Orb::CombatResult& R) { EventOnCombatResult.Invoke(R); });
    boxOpened_ = BoxesOpened.Add([this](const Lumo::FLootBox& Box, int Amount, const std::vector<Lumo::Item>& Reward) {
        EventOnBoxOpened.Invoke(Box, Amount, Reward);
    });
}

EvoTaskMaster* EvoTaskMaster::Current() {
    return Exist() ? dynamic_cast<EvoTaskMaster*>(I()) : nullptr;
}

void EvoTaskMaster::OnDestroy() {
    resChange_.Disconnect();
    combatResult_.Disconnect();
    boxOpened_.Disconnect();
    ATaskMaster::OnDestroy();
}

} // namespace EVO
