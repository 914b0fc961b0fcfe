#pragma once
// The row of loot box slots: boxes arrive, wait, are started, unlock after their opening time on the
// UTC clock and are opened for a gacha reward. Supply boxes keep their slot and restart by themselves.
// The store, the gacha's generator and the latest UTC time seen are saved together in one transaction.
//
// Timers count on the latest UTC time ever seen, never on a clock that went back: setting the clock
// back freezes the timers until it catches up again, so no box opens early and no time is negative.
// Opening is one transaction (reward into the inventory, box out of its slot): a quit in the middle
// leaves the box in its slot and the inventory as it was, and the saved generator draws the same
// reward when it is opened again.

#include "core/SavedKeys.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/time/DateTime.h"
#include "items/Item.h"
#include "meta/FLootBox.h"
#include "meta/Gacha.h"
#include "services/RewardedAd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orb {
class LootBoxConfigSO;
}

namespace Lumo {

class LootBoxController : public engine::Component {
public:
    static constexpr const char* SaveFileKey = SavedKeys::LootBoxes;
    // The latest UTC time the timers have seen, and the gacha's generator.
    static constexpr const char* ClockKey = SavedKeys::LootBoxesClock;
    static constexpr const char* DeviceClockKey = SavedKeys::LootBoxesDeviceClock;
    static constexpr const char* GachaStateKey = SavedKeys::LootBoxesGacha;
    // One finished rewarded ad moves a box's timer on by this much.
    static constexpr int AdsSpeedUpSeconds = 1800;
    static constexpr const char* SpeedUpPlacement = "speed_up";
    static constexpr const char* SpeedUpLobbyPlacement = "speed_up_lobby";

    engine::Event<const FLootBoxStore&> EventOnInitDone;
    engine::Event<const FLootBoxStore&> EventOnUpdate;
    // The opened box, the amount opened and the reward.
    engine::Event<const FLootBox&, int, const std::vector<Item>&> EventOnLootBoxOpenReward;

    // The configuration; BeginPlay takes the registry's when unset.
    std::shared_ptr<const Orb::LootBoxConfigSO> Data;
    FLootBoxStore PlayerBoxes;
    Gacha GACHA;

    // Gacha tables, then the slots from the save reconciled with the configuration (see the .cpp).
    void BeginPlay();
    bool IsInitialized() const { return bInitialized; }
    // Starts (true) or stops (false) the once-a-second tick.
    void ToggleTickCoroutine(bool bNewTickFlag);
    bool IsTicking() const { return tick_ != 0; }

    // The player's action by the box's state: NEW -> IDLE, IDLE -> start, OPENING -> speed up by
    // Amount seconds, READY_TO_OPEN -> open.
    void BoxAction(int SlotNum, int Amount);
    // The slot's box; nullptr for an empty slot, and for a bad index (logged).
    FLootBox* GetMyBox(int SlotNum);
    const FLootBox* GetMyBox(int SlotNum) const;
    int SlotCount() const { return static_cast<int>(PlayerBoxes.Slots.size()); }

    void SetIdle(int SlotNum);
    void StartOpen(int SlotNum);
    // Moves the started box's timer on by Amount seconds.
    void SpeedUp(int SlotNum, int Amount);
    // Opens the slot's box: an ordinary box leaves its slot, a supply box starts again.
    void OpenSlot(int SlotNum);
    void UpdateBoxTimer(FLootBox& Box);
    void UpdateEvent();

    // The slot the configured box went to, in state NEW; -1 for an unknown UID or full slots.
    int AddBox(const std::string& NewBoxUID);
    int FreeSlotIndex() const;
    int FreeSlotsAmount() const;
    int OpeningBoxAmount(bool bExceptSupply) const;
    bool OpeningLimitReached() const;

    // Draws and announces the reward of a box that need not be in a slot (Amount openings); false
    // (nothing drawn) when its gacha box does not exist.
    bool OpenBox(const FLootBox& BoxToOpen, int Amount);
    void RemoveBoxFromSlot(int SlotNum);

    void Save();
    // The saved store; none when nothing readable is saved.
    static std::optional<FLootBoxStore> Load();

    // UTC now for the timers (the boxes and the quick match's day). The rule: the timers' clock moves
    // on by the device-clock time that passed since it last looked, never by less than zero. A clock
    // set back opens nothing early and starts no new day; the timers run on from there at once. A
    // clock set forward is counted, and setting it back afterwards freezes nothing: the next second
    // on the device is the next second on the timers.
    engine::DateTime Now();
    engine::DateTime LatestSeenUtc() const { return latestUtc_; }
    // Seconds until the slot's box is ready (0 when ready, empty or not started: its whole time).
    int SecondsLeft(int SlotNum) const;
    // HARD to open the box now: ceil(seconds left / SecondsInGem).
    static int OpenNowPrice(int SecondsLeft, float SecondsInGem);
    int OpenNowPrice(int SlotNum) const;
    // HARD for the box offered at the end of a battle: ceil(opening time / SecondsInGem) x coeff.
    static int InCombatPrice(const FLootBox& Box, float SecondsInGem, float HardCostCoeff = 1.f);

    // An ordinary IDLE or OPENING box paid with HARD and opened in one save; false when it is not such
    // a box or the player cannot pay (nothing changes).
    bool OpenSlotForHard(int SlotNum);
    // A rewarded ad for an ordinary OPENING box; a finished ad speeds it up by AdsSpeedUpSeconds. Done
    // hears the ad's outcome (may be null).
    void SpeedUpByAd(int SlotNum, const std::string& Placement,
                     std::function<void(Orb::ERewardedAdResult)> Done = {});

protected:
    void OnDestroy() override;

private:
    void InitPlayerBoxes();
    void ResetGacha();
    engine::Routine TickRoutine();

    bool bInitialized = false;
    engine::DateTime latestUtc_{};     // the timers' now
    engine::DateTime lastDeviceUtc_{}; // the device clock when they last looked
    engine::RoutineId tick_ = 0;
};

} // namespace Lumo
