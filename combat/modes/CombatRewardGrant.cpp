/*
 * Pays out a finished battle in two steps that share LastReward: the first grant stores the reward
 * there, and the later doubling raises the entries it finds. Neither step remembers having run, so
 * each further call pays again.
 */
#include "combat/modes/CombatRewardGrant.h"

#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"

namespace Orb {

namespace {
// A user without an inventory counts as no user, so one null check lets callers use Inv.
User* LiveUser() {
    User* Player = OrbGameInstance::GetUser();
    return Player && Player->Inv ? Player : nullptr;
}
} // namespace

bool GrantCombatResult(CombatResult& Result) {
    User* Player = LiveUser();
    if (!Player) {
        engine::Log::Warning("No user to grant the battle's reward to");
        return false;
    }
    // Every addition saves on its own; the batch makes the whole battle one commit.
    engine::PrefsStore::Batch Batch(Player->engine().prefs());
    Player->Inv->Add(Result.Reward, true);
    Player->CombatEnd_UpdateStats(Result);
    // Copied after Add, which updates the items in place, so LastReward holds them as granted.
    OrbGameInstance::I()->LastReward = Result.Reward;
    OrbGameInstance::Save();
    return true;
}

bool GrantDoubleReward(const std::vector<Lumo::Item>& Again) {
    User* Player = LiveUser();
    if (!Player) {
        return false;
    }
    engine::PrefsStore::Batch Batch(Player->engine().prefs());
    for (const Lumo::Item& More : Again) {
        if (More.Type != Lumo::ItemType::Resource || More.Amount <= 0) {
            continue;
        }
        Player->Inv->Add(Lumo::Item(More.Type, More.UID, More.Amount), false);
        // Only the first entry with the same type and UID grows; without a match the inventory
        // still gains the amount, but LastReward gets no new entry.
        for (Lumo::Item& Won : OrbGameInstance::I()->LastReward) {
            if (Won.Type == More.Type && Won.UID == More.UID) {
                Won.Amount = Lumo::AddAmounts(Won.Amount, More.Amount);
                break;
            }
        }
    }
    OrbGameInstance::Save();
    return true;
}

} // namespace Orb
