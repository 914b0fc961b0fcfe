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
    OrbGameInstance::I()->LastReward = Result.Reward;
    OrbGameInstance::Save();
    return true;
}

bool GrantDoubleReward(int RatingAmount, const std::string& WealthUID, int WealthAmount) {
    User* Player = LiveUser();
    if (!Player) {
        return false;
    }
    engine::PrefsStore::Batch Batch(Player->engine().prefs());
    for (Lumo::Item& Won : OrbGameInstance::I()->LastReward) {
        if (Won.Type == Lumo::ItemType::Resource) {
            Won.Amount = Lumo::AddAmounts(Won.Amount, Won.Amount);
        }
    }
    const std::string Resource(Lumo::ItemType::Resource);
    if (RatingAmount > 0) {
        Player->Inv->Add(Lumo::Item(Resource, std::string(Lumo::ItemUID::RATING), RatingAmount), false);
    }
    if (WealthAmount > 0 && !WealthUID.empty()) {
        Player->Inv->Add(Lumo::Item(Resource, WealthUID, WealthAmount), false);
    }
    OrbGameInstance::Save();
    return true;
}

} // namespace Orb
