/*
 * Runs the row of loot box slots between the controller and the UILootBox views. BeginPlay finds
 * the controller, builds the views and connects the taps; after that, store updates and a
 * one-second routine both lead to Refresh, which redraws every view from the controller. Taps go
 * back to the controller or open a lobby panel. ShowArrivals is called from outside to bring in
 * boxes that are still NEW.
 */
#include "ui/UILootBoxes.h"

#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UI.h"
#include "meta/LootBoxController.h"
#include "services/Audio.h"
#include "services/SoundUIDs.h"
#include "ui/UILobby.h"
#include "ui/UILootBox.h"
#include "ui/UiFade.h"

namespace Orb {

using EState = Lumo::FLootBox::EState;

// A given controller wins over the game instance's. Without a controller or slots it returns
// before anything is connected or started.
void UILootBoxes::BeginPlay(Lumo::LootBoxController* Boxes) {
    if (!Boxes && OrbGameInstance::Exist()) {
        Boxes = OrbGameInstance::I()->LBController.Get();
    }
    Controller = engine::MakeRef(Boxes);
    if (!Controller) {
        engine::Log::Warning("LootBox UI is not initialized!");
        return;
    }
    const int Count = Controller->SlotCount();
    // Leaving here also keeps the division by Count below from meeting zero.
    if (Count == 0) {
        engine::Log::Warning("Dynamically changins slots count is not supported yet!");
        return;
    }
    // Views are built just once; a later call keeps those already in Slots and their click
    // handlers.
    if (Slots.empty()) {
        const engine::Vec2 Row = gameObject().GetComponent<engine::RectTransform>()->RectSize();
        const float Width = Row.x / static_cast<float>(Count);
        for (int i = 0; i < Count; ++i) {
            // The centre of slot i as a share of the row: four slots stand at 0.125, 0.375, 0.625
            // and 0.875. In a row 800 wide each gets 200, less 12 for the gap.
            const float X = (static_cast<float>(i) + 0.5f) / static_cast<float>(Count);
            UILootBox* View = UILootBox::Build(&gameObject(), i, {X, 0.5f}, {Width - 12, Row.y});
            Slots.push_back(engine::MakeRef(View));
            const auto Self = SelfRef<UILootBoxes>();
            clicks_.push_back(View->SlotButton->onClick.Add([Self, i] {
                if (Self) {
                    Self->OnSlotClick(i);
                }
            }));
            clicks_.push_back(View->AdButton->onClick.Add([Self, i] {
                if (Self) {
                    Self->OnAdClick(i);
                }
            }));
        }
    }
    update_ = Controller->EventOnUpdate.Add([this](const Lumo::FLootBoxStore&) { Refresh(); });
    Refresh();
    StartRoutine(RefreshEverySecond());
}

// The time left falls without a store update, so the views need this regular redraw.
engine::Routine UILootBoxes::RefreshEverySecond() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(1.0);
        Refresh();
    }
}

void UILootBoxes::Refresh() {
    if (!Controller) {
        return;
    }
    const bool bLimit = Controller->OpeningLimitReached();
    // The limit is read once per pass, so all slots are drawn against the same answer.
    for (const auto& View : Slots) {
        if (View) {
            const int Slot = View->SlotNum;
            View->Draw(Controller->GetMyBox(Slot), Controller->SecondsLeft(Slot), bLimit);
        }
    }
}

// The order of the checks matters: supply boxes that are not ready leave first, then ordinary idle
// or opening ones. What reaches BoxAction is a ready box of either kind, or an ordinary one that
// is neither idle nor opening.
void UILootBoxes::OnSlotClick(int SlotNum) {
    if (!Controller) {
        return;
    }
    const Lumo::FLootBox* Box = Controller->GetMyBox(SlotNum);
    if (!Box) {
        return;
    }
    const bool bReady = Box->State == EState::READY_TO_OPEN;
    if (Box->IsSupply() && !bReady) {
        if (Lobby) {
            Lobby->ShowInfoPanel(Lumo::InfoPanelType::COMING_SOON, Controller->SecondsLeft(SlotNum));
        }
        return;
    }
    if (!Box->IsSupply() && (Box->State == EState::IDLE || Box->State == EState::OPENING)) {
        if (Lobby) {
            Lobby->ShowLootboxPanel(SlotNum);
        }
        return;
    }
    Controller->BoxAction(SlotNum, kSlotActionAmount);
}

// One ad at a time for the whole row: bAdRunning turns away taps on every slot until the result
// comes.
void UILootBoxes::OnAdClick(int SlotNum) {
    if (!Controller || bAdRunning) {
        return;
    }
    if (!RewardedAds().IsLoaded()) {
        if (Lobby) {
            Lobby->ShowInfoPanel(Lumo::InfoPanelType::NO_ADS);
        }
        return;
    }
    bAdRunning = true;
    const auto Self = SelfRef<UILootBoxes>();
    // The flag is cleared whatever the result, so an ad that was not watched to the end does not
    // block the next try. Self covers a row destroyed while the ad plays.
    Controller->SpeedUpByAd(SlotNum, Lumo::LootBoxController::SpeedUpLobbyPlacement,
                            [Self](ERewardedAdResult) {
                                if (Self) {
                                    Self->bAdRunning = false;
                                    Self->Refresh();
                                }
                            });
}

void UILootBoxes::ShowArrivals() {
    if (!Controller) {
        return;
    }
    for (const auto& View : Slots) {
        const Lumo::FLootBox* Box = View ? Controller->GetMyBox(View->SlotNum) : nullptr;
        if (!Box || Box->State != EState::NEW) {
            continue;
        }
        // Box is not read again after this call, since the action may change the store.
        Controller->BoxAction(View->SlotNum, kSlotActionAmount);
        Lumo::Audio::PlaySound(Lumo::SoundUIDs::NewLootBox);
        // Only the punch needs a tween runner; without one the box is still acted on and the sound
        // still plays.
        if (Lumo::HasTweenRunner(engine())) {
            engine::tween::PunchScale(View->transform(), {0.2f, 0.2f, 0}, 0.4f);
        }
    }
}

} // namespace Orb
