/*
 * Runs the player's row of loot boxes from start-up to reward. BeginPlay prepares the gacha, then
 * rebuilds the row from the save and the configured template. A running box is described by its
 * TimeLabel, the moment it started; the tick and SpeedUp both go through UpdateBoxTimer, which
 * recounts the elapsed seconds from that label and the clock in Now(). Changes to the row end in
 * UpdateEvent, which tells the listeners and then saves. Opening draws from the gacha, announces
 * the reward and then empties the slot or restarts a supply box.
 */
#include "meta/LootBoxController.h"

#include "core/Configs.h"
#include "core/JsonDateTime.h"
#include "core/Persistence.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/LootBoxConfigSO.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lumo {

using engine::Log;
using EState = FLootBox::EState;

namespace {

// What was read under a key; bRead stays false when nothing (readable) is stored.
template <class T> struct Stored {
    bool bRead = false;
    T Value{};
};
template <class T> void from_json(const nlohmann::ordered_json& J, Stored<T>& S) {
    if (J.is_null()) {
        return;
    }
    J.get_to(S.Value);
    // Set last, so a value whose conversion throws is never marked as read.
    S.bRead = true;
}
template <class T> std::optional<T> ReadStored(const char* Key) {
    // The fallback carries bRead false, which lets callers tell "nothing saved" from a saved value
    // that happens to equal the default.
    Stored<T> S = Persistence::GetEncrypted(Key, Stored<T>{});
    return S.bRead ? std::optional<T>(std::move(S.Value)) : std::nullopt;
}

int SaturatedProduct(int A, int B) {
    // Multiplied in 64 bits, then clamped: 100000 x 30000 would overflow an int and gives
    // 2147483647 here, and a negative product gives 0.
    const int64_t P = static_cast<int64_t>(A) * static_cast<int64_t>(B);
    return static_cast<int>(std::clamp<int64_t>(P, 0, std::numeric_limits<int>::max()));
}

} // namespace

void LootBoxController::BeginPlay() {
    if (!Data) {
        Data = Orb::Configs::GetLootBoxConfig();
    }
    if (!Data) {
        Log::Error("No loot box configuration: the slots stay empty");
    }
    ResetGacha();
    InitPlayerBoxes();
    bInitialized = true;
}

void LootBoxController::ResetGacha() {
    if (Data && Data->GACHAData) {
        GACHA.Init(*Data->GACHAData);
    } else {
        GACHA.Init(Orb::GachaConfigSO{});
    }
    if (const auto State = ReadStored<FGachaState>(GachaStateKey)) {
        GACHA.LoadState(*State);
    } else {
        // First run: a seed of its own from the engine's generator, kept from now on.
        GACHA.Generator.Seed(engine().random().NextU64());
    }
}

std::optional<FLootBoxStore> LootBoxController::Load() {
    return ReadStored<FLootBoxStore>(SaveFileKey);
}

void LootBoxController::InitPlayerBoxes() {
    // Every write of the start-up is one save.
    engine::PrefsStore::Batch Batch(engine().prefs());
    // Both clock values are restored before the slots are handled, because StartOpen and SpeedUp
    // below call Now(), which would treat zero values as its first look at the clock.
    if (const auto Clock = ReadStored<engine::DateTime>(ClockKey)) {
        latestUtc_ = *Clock;
    }
    // Saves from before the device time was kept last looked at the timers' own time.
    lastDeviceUtc_ = ReadStored<engine::DateTime>(DeviceClockKey).value_or(latestUtc_);
    const FLootBoxStore Template = Data ? Data->StoreSettings : FLootBoxStore{};
    auto Configured = [this](const std::string& UID) { return Data ? Data->GetBox(UID) : nullptr; };

    std::optional<FLootBoxStore> Saved = Load();
    // Saved slots are matched to the template by index, so a save is used only when both have the
    // same number of slots; otherwise the row is built anew.
    if (Saved && Saved->Slots.size() == Template.Slots.size()) {
        PlayerBoxes = std::move(*Saved);
        for (size_t i = 0; i < Template.Slots.size(); ++i) {
            std::optional<FLootBox>& Slot = PlayerBoxes.Slots[i];
            const std::optional<FLootBox>& Wanted = Template.Slots[i];
            // Where the template wants nothing, the player's ordinary box stays, but a supply box
            // left from an earlier configuration is taken out.
            if (FLootBoxStore::IsEmptySlot(Wanted)) {
                if (!FLootBoxStore::IsEmptySlot(Slot) && Slot->IsSupply()) {
                    Slot.reset();
                }
                continue;
            }
            const FLootBox* Box = Configured(Wanted->UID);
            if (!Box) {
                Log::Error("Unable to find loot box by UID: " + Wanted->UID);
                continue;
            }
            // An empty slot takes the configured box whole. An ordinary box already standing where
            // a supply box is wanted matches neither branch and stays.
            if (FLootBoxStore::IsEmptySlot(Slot) || !Wanted->IsSupply()) {
                Slot = *Box;
            } else if (Slot->IsSupply()) {
                // Amount sits inside OpenConditions, so it is set aside while the rest is
                // replaced. State and TimeLabel stay too, and a new opening time applies to a
                // running timer: 600 of 3600 seconds becomes 600 of 1800.
                const int Elapsed = Slot->OpenConditions.Amount;
                Slot->OpenConditions = Box->OpenConditions;
                Slot->OpenConditions.Amount = Elapsed;
                Slot->RewardAmount = Box->RewardAmount;
            }
        }
        // A save from before the clock was kept: the boxes' own timers tell the latest time seen.
        for (const auto& Slot : PlayerBoxes.Slots) {
            if (!FLootBoxStore::IsEmptySlot(Slot) && !Slot->TimeLabel.IsZero()) {
                // A label of 10:00 with 900 seconds counted proves that 10:15 was already seen.
                // Without a saved device time, the first Now() then takes the later of this moment
                // and the device clock.
                latestUtc_ = std::max(latestUtc_,
                                      Slot->TimeLabel.AddSeconds(std::max(Slot->OpenConditions.Amount, 0)));
            }
        }
    } else {
        Log::Warning("Init new Loot boxes store for player!");
        PlayerBoxes = FLootBoxStore{};
        for (const auto& Wanted : Template.Slots) {
            if (!FLootBoxStore::IsEmptySlot(Wanted) && Wanted->IsSupply()) {
                if (const FLootBox* Box = Configured(Wanted->UID)) {
                    PlayerBoxes.Slots.emplace_back(*Box);
                }
                continue;
            }
            PlayerBoxes.Slots.emplace_back(std::nullopt);
        }
        // A new player's supply boxes are ready at once.
        for (int i = 0; i < SlotCount(); ++i) {
            if (FLootBox* Box = GetMyBox(i); Box && Box->IsSupply()) {
                // SpeedUp ignores a box with a zero label, so the label comes first. Moving it
                // back by MaxAmount makes the elapsed time equal the opening time, which turns the
                // box READY_TO_OPEN.
                Box->TimeLabel = Now();
                SpeedUp(i, Box->OpenConditions.MaxAmount);
            }
        }
    }
    PlayerBoxes.SimultaneousOpeningBoxesCount = Template.SimultaneousOpeningBoxesCount;
    EventOnInitDone.Invoke(PlayerBoxes);
    for (int i = 0; i < SlotCount(); ++i) {
        const FLootBox* Box = GetMyBox(i);
        // Supply boxes that are opening or ready are left out, since StartOpen would throw away
        // their progress.
        if (Box && Box->IsSupply() && (Box->State == EState::NONE || Box->State == EState::IDLE)) {
            StartOpen(i);
        }
    }
    Save();
}

void LootBoxController::ToggleTickCoroutine(bool bNewTickFlag) {
    if (bNewTickFlag) {
        // The id alone is not enough: it can outlive its routine, so the engine is asked whether
        // that routine still runs.
        if (tick_ != 0 && IsRoutineRunning(tick_)) {
            Log::Warning("Tick Coroutine is already running!", gameObject().Name());
            return;
        }
        tick_ = StartRoutine(TickRoutine());
        return;
    }
    if (tick_ == 0 || !IsRoutineRunning(tick_)) {
        tick_ = 0;
        Log::Warning("Unable to stop coroutine: Tick Coroutine is not running!", gameObject().Name());
        return;
    }
    StopRoutine(tick_);
    tick_ = 0;
}

engine::Routine LootBoxController::TickRoutine() {
    while (gameObject().ActiveInHierarchy()) {
        for (auto& Slot : PlayerBoxes.Slots) {
            if (!FLootBoxStore::IsEmptySlot(Slot) && Slot->State == EState::OPENING) {
                // A box that becomes ready here fires EventOnUpdate inside this loop, so listeners
                // must not add or remove elements of Slots.
                UpdateBoxTimer(*Slot);
            }
        }
        // Real seconds: a paused or slowed game still counts down.
        co_await engine::WaitForSecondsRealtime(1.0);
    }
    // The loop also ends by itself when the object goes inactive; clearing the id keeps
    // IsTicking() truthful.
    tick_ = 0;
}

void LootBoxController::OnDestroy() {
    tick_ = 0;
}

engine::DateTime LootBoxController::Now() {
    const engine::DateTime Device = engine().clock().UtcNow();
    if (latestUtc_.IsZero() || lastDeviceUtc_.IsZero()) {
        latestUtc_ = std::max(latestUtc_, Device); // the first look
    } else if (Device > lastDeviceUtc_) {
        latestUtc_ = latestUtc_ + (Device - lastDeviceUtc_);
    }
    // Stored even when the device went back, so counting goes on from the new reading. With both
    // at 12:00, a device set to 11:00 leaves the result at 12:00, and five seconds later it is
    // 12:00:05.
    lastDeviceUtc_ = Device;
    return latestUtc_;
}

void LootBoxController::BoxAction(int SlotNum, int Amount) {
    const FLootBox* Box = GetMyBox(SlotNum);
    if (!Box) {
        return;
    }
    // Each call makes one step, so a NEW box needs two calls before its timer runs. Amount matters
    // only for OPENING.
    switch (Box->State) {
    case EState::NEW:
        SetIdle(SlotNum);
        break;
    case EState::IDLE:
        StartOpen(SlotNum);
        break;
    case EState::OPENING:
        SpeedUp(SlotNum, Amount);
        break;
    case EState::READY_TO_OPEN:
        OpenSlot(SlotNum);
        break;
    case EState::NONE:
        break;
    }
}

FLootBox* LootBoxController::GetMyBox(int SlotNum) {
    // Casting const away is valid because this overload runs only on a non-const controller, whose
    // slots are not const either.
    return const_cast<FLootBox*>(std::as_const(*this).GetMyBox(SlotNum));
}

const FLootBox* LootBoxController::GetMyBox(int SlotNum) const {
    if (SlotNum < 0 || SlotNum >= SlotCount()) {
        Log::Warning("GetMyBox -> Bad Parameters!", std::to_string(SlotNum));
        return nullptr;
    }
    const auto& Slot = PlayerBoxes.Slots[static_cast<size_t>(SlotNum)];
    // The pointer leads into the slot itself and must not be used after the slot is reset or Slots
    // is resized.
    return FLootBoxStore::IsEmptySlot(Slot) ? nullptr : &*Slot;
}

void LootBoxController::SetIdle(int SlotNum) {
    if (FLootBox* Box = GetMyBox(SlotNum)) {
        Box->State = EState::IDLE;
        UpdateEvent();
    }
}

void LootBoxController::StartOpen(int SlotNum) {
    FLootBox* Box = GetMyBox(SlotNum);
    if (!Box) {
        Log::Warning("Unablet o fidn box in slot! " + std::to_string(SlotNum));
        return;
    }
    // Supply boxes neither obey the limit nor count towards it.
    if (!Box->IsSupply() && OpeningLimitReached()) {
        Log::Warning("Simultaneous opening boxes limit reached!");
        return;
    }
    // The time starts from zero whatever the State was, so callers have to pick a box that is
    // waiting.
    Box->TimeLabel = Now();
    Box->OpenConditions.Amount = 0;
    Box->State = EState::OPENING;
    UpdateEvent();
}

void LootBoxController::SpeedUp(int SlotNum, int Amount) {
    FLootBox* Box = GetMyBox(SlotNum);
    if (!Box || Box->TimeLabel.IsZero() || Amount <= 0) {
        return;
    }
    // The start is moved back instead of raising Amount, because UpdateBoxTimer recounts Amount
    // from the label and would undo a direct change. A box started 600 seconds ago and sped up by
    // 1800 shows 2400.
    Box->TimeLabel = Box->TimeLabel.AddSeconds(-Amount);
    UpdateBoxTimer(*Box);
    UpdateEvent();
}

void LootBoxController::UpdateBoxTimer(FLootBox& Box) {
    if (Box.TimeLabel.IsZero()) {
        return; // not started
    }
    const double Elapsed = (Now() - Box.TimeLabel).TotalSeconds();
    // A time label ahead of every time seen (a save from a clock set back) counts as just started.
    Box.OpenConditions.Amount = std::max(0, engine::math::RoundToEven(static_cast<float>(Elapsed)));
    // The State test lets the change to ready be announced once, not on every later recount.
    if (Box.OpenConditions.Amount >= Box.OpenConditions.MaxAmount && Box.State != EState::READY_TO_OPEN) {
        Box.State = EState::READY_TO_OPEN;
        UpdateEvent();
    }
}

void LootBoxController::UpdateEvent() {
    // Listeners run before the save, so what they change in the row is written with it.
    EventOnUpdate.Invoke(PlayerBoxes);
    Save();
}

bool LootBoxController::OpenBox(const FLootBox& BoxToOpen, int Amount) {
    std::optional<std::vector<Item>> Reward =
        GACHA.OpenBox(BoxToOpen.GACHAuid, SaturatedProduct(Amount, BoxToOpen.RewardAmount));
    if (!Reward) {
        Log::Error("Unable to find gacha box by UID: " + BoxToOpen.GACHAuid, BoxToOpen.UID);
        return false;
    }
    // The reward, the drawn generator and whatever the listeners save go in one transaction.
    engine::PrefsStore::Batch Batch(engine().prefs());
    const FLootBox Opened = BoxToOpen; // the listeners may change the slot it came from
    EventOnLootBoxOpenReward.Invoke(Opened, Amount, *Reward);
    Save();
    return true;
}

void LootBoxController::OpenSlot(int SlotNum) {
    const FLootBox* Box = GetMyBox(SlotNum);
    if (!Box) {
        return;
    }
    // Begun before OpenBox so that the reward and the slot's change belong to one transaction.
    engine::PrefsStore::Batch Batch(engine().prefs());
    if (!OpenBox(*Box, 1)) {
        return;
    }
    // Looked up again because the reward's listeners may have emptied or refilled the slot, which
    // makes the earlier pointer unusable.
    FLootBox* Slot = GetMyBox(SlotNum);
    if (!Slot) {
        return;
    }
    if (!Slot->IsSupply()) {
        RemoveBoxFromSlot(SlotNum);
        return;
    }
    Slot->OpenConditions.Amount = 0;
    Slot->State = EState::IDLE;
    Slot->TimeLabel = engine::DateTime{};
    // The opening limit does not apply to supply boxes, so this restart cannot leave the box
    // waiting in IDLE.
    StartOpen(SlotNum);
}

void LootBoxController::RemoveBoxFromSlot(int SlotNum) {
    // The index is checked here because GetMyBox returns nullptr for an empty slot as well as for
    // a bad index.
    if (SlotNum < 0 || SlotNum >= SlotCount()) {
        Log::Warning("GetMyBox -> Bad Parameters!", std::to_string(SlotNum));
        return;
    }
    PlayerBoxes.Slots[static_cast<size_t>(SlotNum)].reset();
    UpdateEvent();
}

int LootBoxController::AddBox(const std::string& NewBoxUID) {
    const FLootBox* Configured = Data ? Data->GetBox(NewBoxUID) : nullptr;
    if (!Configured) {
        Log::Warning("Unable to find loot box by UID: " + NewBoxUID);
        return -1;
    }
    const int Slot = FreeSlotIndex();
    if (Slot < 0) {
        Log::Warning("There is no free slot!", NewBoxUID);
        return -1;
    }
    FLootBox Box = *Configured;
    // The configured box may carry its own state and timer values, so the copy starts fresh. Its
    // zero label makes SpeedUp and UpdateBoxTimer ignore it until StartOpen.
    Box.State = EState::NEW;
    Box.OpenConditions.Amount = 0;
    Box.TimeLabel = engine::DateTime{};
    PlayerBoxes.Slots[static_cast<size_t>(Slot)] = std::move(Box);
    UpdateEvent();
    return Slot;
}

int LootBoxController::FreeSlotIndex() const {
    for (int i = 0; i < SlotCount(); ++i) {
        if (FLootBoxStore::IsEmptySlot(PlayerBoxes.Slots[static_cast<size_t>(i)])) {
            return i;
        }
    }
    return -1;
}

int LootBoxController::FreeSlotsAmount() const {
    return static_cast<int>(std::count_if(PlayerBoxes.Slots.begin(), PlayerBoxes.Slots.end(),
                                          [](const auto& Slot) { return FLootBoxStore::IsEmptySlot(Slot); }));
}

int LootBoxController::OpeningBoxAmount(bool bExceptSupply) const {
    return static_cast<int>(
        std::count_if(PlayerBoxes.Slots.begin(), PlayerBoxes.Slots.end(), [&](const auto& Slot) {
            return !FLootBoxStore::IsEmptySlot(Slot) && Slot->State == EState::OPENING &&
                   !(bExceptSupply && Slot->IsSupply());
        }));
}

bool LootBoxController::OpeningLimitReached() const {
    // With a limit of 1, one ordinary box in OPENING blocks the next; a limit of 0 blocks them
    // all.
    return OpeningBoxAmount(true) >= PlayerBoxes.SimultaneousOpeningBoxesCount;
}

void LootBoxController::Save() {
    // Before BeginPlay nothing here was read yet: writing now would put defaults over the saved boxes
    // and give every new install the same starting gacha state.
    if (!bInitialized) {
        return;
    }
    // The labels in PlayerBoxes are measured against latestUtc_, so boxes and clocks have to be
    // written together or the timers would shift on the next load.
    engine::PrefsStore::Batch Batch(engine().prefs());
    Persistence::SaveEncrypted(SaveFileKey, PlayerBoxes);
    Persistence::SaveEncrypted(ClockKey, latestUtc_);
    Persistence::SaveEncrypted(DeviceClockKey, lastDeviceUtc_);
    Persistence::SaveEncrypted(GachaStateKey, GACHA.SaveState());
}

int LootBoxController::SecondsLeft(int SlotNum) const {
    const FLootBox* Box = GetMyBox(SlotNum);
    if (!Box) {
        return 0;
    }
    // Uses the Amount last counted, without looking at the clock. An Amount past MaxAmount gives
    // 0, not a negative time.
    return std::max(0, Box->OpenConditions.MaxAmount - std::max(0, Box->OpenConditions.Amount));
}

int LootBoxController::OpenNowPrice(int SecondsLeft, float SecondsInGem) {
    if (SecondsLeft <= 0) {
        return 0;
    }
    // A rate of zero or less counts as one second per gem, which avoids dividing by zero. At 300
    // seconds per gem, 601 seconds cost 3.
    const float PerGem = SecondsInGem > 0 ? SecondsInGem : 1.f;
    return engine::math::CeilToInt(static_cast<float>(SecondsLeft) / PerGem);
}

int LootBoxController::OpenNowPrice(int SlotNum) const {
    return OpenNowPrice(SecondsLeft(SlotNum), Orb::Configs::GetSecInGemCoeff());
}

int LootBoxController::InCombatPrice(const FLootBox& Box, float SecondsInGem, float HardCostCoeff) {
    // Rounded up before the coefficient and cut down after it: 3600 seconds at 500 per gem give 8,
    // and a coefficient of 0.7 makes 5.6, so 5.
    return engine::math::TruncToInt(
        static_cast<float>(OpenNowPrice(Box.OpenConditions.MaxAmount, SecondsInGem)) * HardCostCoeff);
}

bool LootBoxController::OpenSlotForHard(int SlotNum) {
    const FLootBox* Box = GetMyBox(SlotNum);
    // A READY_TO_OPEN box opens for free through BoxAction, so it is never charged here.
    if (!Box || Box->IsSupply() || (Box->State != EState::IDLE && Box->State != EState::OPENING)) {
        return false;
    }
    Orb::User* Player = Orb::OrbGameInstance::GetUser();
    if (!Player || !Player->Inv) {
        Log::Error("No inventory to pay the box with", Box->UID);
        return false;
    }
    const int Price = OpenNowPrice(SlotNum);
    // Opened before the payment so that the price and the reward are saved together.
    engine::PrefsStore::Batch Batch(engine().prefs());
    Item Remained;
    // A price of 0, with no time left to wait, skips the payment.
    if (Price > 0 &&
        !Player->Inv->PayItem(Item(std::string(ItemType::Resource), std::string(ItemUID::HARD), Price),
                              Remained)) {
        return false;
    }
    OpenSlot(SlotNum);
    Orb::OrbGameInstance::Save();
    return true;
}

void LootBoxController::SpeedUpByAd(int SlotNum, const std::string& Placement,
                                    std::function<void(Orb::ERewardedAdResult)> Done) {
    const FLootBox* Box = GetMyBox(SlotNum);
    if (!Box || Box->IsSupply() || Box->State != EState::OPENING) {
        if (Done) {
            Done(Orb::ERewardedAdResult::FAILED);
        }
        return;
    }
    // Copied by value, since the box may be gone from its slot by the time the ad ends.
    const std::string UID = Box->UID;
    const engine::DateTime Started = Box->TimeLabel;
    // The controller may be destroyed while the ad runs, so the callback tests this reference
    // before using it.
    auto Self = SelfRef<LootBoxController>();
    Orb::RewardedAds().Show(Placement, [Self, SlotNum, UID, Started, Done](Orb::ERewardedAdResult Result) {
        if (Result == Orb::ERewardedAdResult::FINISHED && Self) {
            // Only the box the ad was watched for: the slot may have changed while it ran.
            const FLootBox* Now = Self->GetMyBox(SlotNum);
            // The UID alone cannot tell two boxes of one kind apart; the label can, as StartOpen
            // stamps each start with its own time.
            if (Now && Now->UID == UID && Now->TimeLabel == Started && Now->State == EState::OPENING) {
                Self->SpeedUp(SlotNum, AdsSpeedUpSeconds);
            }
        }
        // Outside the checks above, so the caller hears the outcome even when the controller or
        // the box is gone.
        if (Done) {
            Done(Result);
        }
    });
}

} // namespace Lumo
