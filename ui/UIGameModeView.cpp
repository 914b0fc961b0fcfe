/*
 * Decides what one mode card shows and what a tap on it does. Refresh compares the total battles
 * with the mode's requirement and reads the saved reward flag, which puts the card in one of three
 * states: locked, newly opened or ready. OnGameModeButtonClick follows the same states: it
 * explains the lock, hands out the gems, or passes the mode on to the panel. The first tap on a
 * newly opened mode therefore only takes the reward, and a second one selects the mode.
 */
#include "ui/UIGameModeView.h"

#include "core/Configs.h"
#include "core/SavedKeys.h"
#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "services/Locale.h"
#include "ui/AttentionAnimator.h"
#include "ui/NeedClickButton.h"
#include "ui/UIGameModePanel.h"
#include "ui/UILobby.h"
#include "ui/UiText.h"

namespace Orb {

// Halves go to the even number, so 2.5 battles of 5 give "2/5" and 3.5 give "4/5". The English
// word is used when the key has no translation.
std::string UIGameModeView::LockedText(float Battles, int Requirement) {
    return std::to_string(engine::math::RoundToEven(Battles)) + "/" + std::to_string(Requirement) + " " +
           Lumo::LocalizedOr("SID_BATTLES_SHORT", "battles");
}

void UIGameModeView::Start() {
    if (auto* Pulse = gameObject().GetComponent<Lumo::AttentionAnimator>()) {
        Pulse->SetEnabled(false);
    }
    Refresh();
}

void UIGameModeView::Refresh() {
    const int ModeInt = static_cast<int>(Mode);
    const int Req = Configs::GetGameModeBattlesReq(ModeInt);
    const float Battles = OrbGameInstance::GetStat(StatUID::TotalBattles);
    // Reaching the requirement exactly unlocks: with 5 needed, 4 battles are locked and 5 are not.
    bLocked = Battles < static_cast<float>(Req);
    if (LockedGO) {
        LockedGO->SetActive(bLocked);
    }
    if (bLocked) {
        if (ReqText) {
            ReqText->text = LockedText(Battles, Req);
        }
        if (FillImage) {
            // The share of battles played, so 2 of 5 fills 0.4 of the bar. The test on Req avoids
            // a division by zero.
            FillImage->SetFillAmount(Req > 0 ? Battles / static_cast<float>(Req) : 1.f);
        }
    }
    // A mode without a requirement was never locked and so has no reward. A missing flag reads as
    // 0, which means the gems are still to be taken.
    const bool bNew =
        !bLocked && Req > 0 &&
        engine().prefs().GetInt(Lumo::SavedKeys::ModeRewardPrefix + std::to_string(ModeInt), 0) == 0;
    if (NewGMOpened) {
        NewGMOpened->SetActive(bNew);
    }
    if (NeedClickButton) {
        if (bNew) {
            NeedClickButton->TurnOn();
        } else if (auto* Pulse = gameObject().GetComponent<Lumo::AttentionAnimator>()) {
            Pulse->SetEnabled(false);
        }
    }
    if (SelectedMark) {
        SelectedMark->SetActive(!bLocked && OrbGameInstance::GetSelectedGameMode() == Mode);
    }
}

void UIGameModeView::OnGameModeButtonClick() {
    if (bLocked) {
        if (Lobby) {
            Lobby->ShowInfoPanel(Lumo::InfoPanelType::COMING_SOON, -1, "SID_PLAY_MORE");
        }
        return;
    }
    // The marker's active state, set by Refresh, is what tells that gems are waiting.
    if (NewGMOpened && NewGMOpened->ActiveSelf()) {
        TakeNewModeReward();
        return;
    }
    if (Panel) {
        Panel->OnModeClick(static_cast<int>(Mode));
    }
}

// Needs NewGMOpened to be set, which its caller has checked. The saved flag is tested again here,
// so the gems are not granted twice even if the marker is out of date.
void UIGameModeView::TakeNewModeReward() {
    const int ModeInt = static_cast<int>(Mode);
    const std::string Key = Lumo::SavedKeys::ModeRewardPrefix + std::to_string(ModeInt);
    User* U = OrbGameInstance::GetUser();
    if (!U || !U->Inv || engine().prefs().GetInt(Key, 0) != 0) {
        return;
    }
    const Lumo::Item Gems(std::string(Lumo::ItemType::Resource), std::string(Lumo::ItemUID::HARD),
                          GemsPerGameModeOpened);
    {
        // The gems and the flag that they were taken land together or not at all.
        engine::PrefsStore::Batch Batch(engine().prefs());
        U->Inv->Add(Gems, false);
        engine().prefs().SetInt(Key, 1);
    }
    if (Lobby) {
        Lobby->SetResVFXFromWidget(*NewGMOpened, Gems);
    }
    NewGMOpened->SetActive(false);
    if (NeedClickButton) {
        NeedClickButton->TurnOffForever();
    }
    if (Lobby) {
        Lobby->OnNewGameModeCheckedOut(Mode);
    }
}

} // namespace Orb
