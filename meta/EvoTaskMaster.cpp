/*
 * Relays the game's events to the running tasks and hands out road prizes and ad-paid task swaps.
 * ListenTo has to run first: until then no source event is relayed, apart from upgrades, which
 * come through RelayItemUpgrade, and there is no user or box controller to receive a prize. The
 * source subscriptions capture this object, so they are dropped when it is destroyed.
 */
#include "meta/EvoTaskMaster.h"

#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/LootBoxController.h"
#include "services/RewardedAd.h"

namespace EVO {

void EvoTaskMaster::ListenTo(
    Orb::User* Usr, Lumo::LootBoxController* Boxes, engine::Event<const Orb::CombatResult&>& CombatResults,
    engine::Event<const Lumo::FLootBox&, int, const std::vector<Lumo::Item>&>& BoxesOpened) {
    user_ = engine::MakeRef(Usr);
    boxes_ = engine::MakeRef(Boxes);
    // Dropped before the null checks, so a call without a user or inventory does not stay tied to
    // the earlier one.
    resChange_.Disconnect();
    if (Usr && Usr->Inv) {
        resChange_ = Usr->Inv->EventOnResChange.Add(
            [this](const Lumo::Item& Current, int Delta, bool) { EventOnResChange.Invoke(Current, Delta); });
    }
    combatResult_ = CombatResults.Add([this](const Orb::CombatResult& R) { EventOnCombatResult.Invoke(R); });
    boxOpened_ =
        BoxesOpened.Add([this](const Lumo::FLootBox& Box, int Amount, const std::vector<Lumo::Item>& Reward) {
            EventOnBoxOpened.Invoke(Box, Amount, Reward);
        });
}

std::optional<Lumo::Item> EvoTaskMaster::ClaimRoadPrize(int Index) {
    // The gate comes before any write, so a refused level leaves the road, the inventory and the
    // saves as they were.
    if (!RewardRoad || !RewardRoad->CanClaimReward(Index)) {
        engine::Log::Warning("Unable to claim the reward road level", std::to_string(Index));
        return std::nullopt;
    }
    const std::optional<Lumo::Item> Prize = RewardRoad->GetReward(Index);
    // Opened ahead of the first write and alive until the return, so the claim mark, the prize and
    // both saves fall into one batch.
    engine::PrefsStore::Batch Batch(engine().prefs());
    ClaimRewardRoad(Index);
    if (Prize && Prize->Type == Lumo::ItemType::LootBox) {
        const std::optional<Lumo::FLootBox> Box = Orb::Configs::GetBoxToOpen(Prize->UID);
        if (!Box || !boxes_ || !boxes_->OpenBox(*Box, 1)) {
            engine::Log::Error("Unable to open the reward road's box", Prize->UID);
        }
    } else if (Prize && user_ && user_->Inv) {
        user_->Inv->Add(*Prize, false);
    }
    Save();
    if (user_) {
        user_->Save();
    }
    return Prize;
}

void EvoTaskMaster::ReplaceTaskByAd(int Index, std::function<void(Orb::ERewardedAdResult, bool)> Done) {
    const Lumo::FTask* Task = SaveData.Get(Index);
    if (!Task || Task->State != Lumo::FTask::EState::REWARD_CLAIMED) {
        if (Done) {
            Done(Orb::ERewardedAdResult::FAILED, false);
        }
        return;
    }
    // The UID is copied because the task pointer may not outlive the ad; the callback looks the
    // slot up again and compares.
    const std::string UID = Task->UID;
    // The callback holds a reference it can test, since the master may be gone when the ad ends.
    // Done is still called then, with false.
    auto Self = SelfRef<EvoTaskMaster>();
    Orb::RewardedAds().Show(RefreshPlacement, [Self, Index, UID, Done](Orb::ERewardedAdResult Result) {
        bool bReplaced = false;
        if (Result == Orb::ERewardedAdResult::FINISHED && Self) {
            // Only the task the ad was watched for: a new day's set may have come in while it ran.
            const Lumo::FTask* Now = Self->SaveData.Get(Index);
            if (Now && Now->UID == UID && Now->State == Lumo::FTask::EState::REWARD_CLAIMED) {
                bReplaced = Self->ReplaceTask(Index).has_value();
            }
        }
        if (Done) {
            Done(Result, bReplaced);
        }
    });
}

EvoTaskMaster* EvoTaskMaster::Current() {
    return Exist() ? dynamic_cast<EvoTaskMaster*>(I()) : nullptr;
}

// The lambdas behind these connections use this object, so they are cut before the base class
// tears down.
void EvoTaskMaster::OnDestroy() {
    resChange_.Disconnect();
    combatResult_.Disconnect();
    boxOpened_.Disconnect();
    ATaskMaster::OnDestroy();
}

} // namespace EVO
