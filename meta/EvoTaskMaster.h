#pragma once
// The game's task master: the framework's task set under the save key "ZovodTasks", fed by the game's
// events. It re-raises the inventory's resource changes, the battle results, form upgrades and opened
// boxes on its own events, which the task kinds of EvoTaskFactory listen to. The game instance hands
// it those sources after start-up (ListenTo), so the master needs nothing above it.

#include "combat/modes/ECombatMode.h"
#include "engine/core/Event.h"
#include "items/Item.h"
#include "meta/ATaskMaster.h"
#include "meta/FLootBox.h"

#include <string>
#include <vector>

namespace Orb {
class Inventory;
}

namespace EVO {

class EvoTaskMaster : public Lumo::ATaskMaster {
public:
    static constexpr const char* EvoSaveKey = "ZovodTasks";

    // A resource changed by Delta (resources only).
    engine::Event<const Lumo::Item&, int> EventOnResChange;
    engine::Event<const Orb::CombatResult&> EventOnCombatResult;
    // A form was upgraded.
    engine::Event<const Lumo::Item&> EventOnMechPartUp;
    // A box was opened Amount times for Reward.
    engine::Event<const Lumo::FLootBox&, int, const std::vector<Lumo::Item>&> EventOnBoxOpened;

    std::string SaveKey() const override { return EvoSaveKey; }

    // Subscribes to the game's sources; a later call replaces the earlier subscriptions.
    void ListenTo(Orb::Inventory* Inv, engine::Event<const Orb::CombatResult&>& CombatResults,
                  engine::Event<const Lumo::FLootBox&, int, const std::vector<Lumo::Item>&>& BoxesOpened);
    // Called by the evolution screen when a form went up a level.
    void RelayItemUpgrade(const Lumo::Item& Upgraded) { EventOnMechPartUp.Invoke(Upgraded); }

    // The running game's master when it is the game's kind; nullptr otherwise.
    static EvoTaskMaster* Current();

protected:
    void OnDestroy() override;

private:
    engine::Connection resChange_;
    engine::Connection combatResult_;
    engine::Connection boxOpened_;
};

} // namespace EVO
