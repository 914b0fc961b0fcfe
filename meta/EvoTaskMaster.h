#pragma once
// The game's task master: the framework's task set under the save key "ZovodTasks", fed by the game's
// events. It re-raises the inventory's resource changes, the battle results, form upgrades and opened
// boxes on its own events, which the task kinds of EvoTaskFactory listen to. The game instance hands
// it those sources after start-up (ListenTo), so the master needs nothing above it.

#include "combat/modes/ECombatMode.h"
#include "core/SavedKeys.h"
#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "meta/ATaskMaster.h"
#include "meta/FLootBox.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orb {
class User;
enum class ERewardedAdResult;
} // namespace Orb

namespace Lumo {
class LootBoxController;
}

namespace EVO {

class EvoTaskMaster : public Lumo::ATaskMaster {
public:
    static constexpr const char* EvoSaveKey = Lumo::SavedKeys::Tasks;
    static constexpr const char* RefreshPlacement = "refresh_task";

    // A resource changed by Delta (resources only).
    engine::Event<const Lumo::Item&, int> EventOnResChange;
    engine::Event<const Orb::CombatResult&> EventOnCombatResult;
    // A form was upgraded.
    engine::Event<const Lumo::Item&> EventOnMechPartUp;
    // A box was opened Amount times for Reward.
    engine::Event<const Lumo::FLootBox&, int, const std::vector<Lumo::Item>&> EventOnBoxOpened;

    std::string SaveKey() const override { return EvoSaveKey; }

    // Subscribes to the game's sources (the user's inventory, the battle results and opened boxes of
    // the game instance) and keeps the user and the box controller that road prizes go to. A later
    // call replaces the earlier subscriptions.
    void ListenTo(Orb::User* Usr, Lumo::LootBoxController* Boxes,
                  engine::Event<const Orb::CombatResult&>& CombatResults,
                  engine::Event<const Lumo::FLootBox&, int, const std::vector<Lumo::Item>&>& BoxesOpened);

    // Claims the prize of a reached, unclaimed road level: the mark, the prize (a box is opened at once,
    // anything else goes to the inventory) and the saves are one transaction. The prize granted; none
    // (nothing changes) for a level that cannot be claimed.
    std::optional<Lumo::Item> ClaimRoadPrize(int Index);
    // A claimed task swapped for a new one after a rewarded ad ("refresh_task"). Done hears the ad's
    // outcome and whether the task was replaced (may be null).
    void ReplaceTaskByAd(int Index, std::function<void(Orb::ERewardedAdResult, bool bReplaced)> Done = {});
    // Called by the evolution screen when a form went up a level.
    void RelayItemUpgrade(const Lumo::Item& Upgraded) { EventOnMechPartUp.Invoke(Upgraded); }

    // The running game's master when it is the game's kind; nullptr otherwise.
    static EvoTaskMaster* Current();

protected:
    void OnDestroy() override;

private:
    engine::Ref<Orb::User> user_;
    engine::Ref<Lumo::LootBoxController> boxes_;
    engine::Connection resChange_;
    engine::Connection combatResult_;
    engine::Connection boxOpened_;
};

} // namespace EVO
