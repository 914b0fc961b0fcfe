/*
 * Shows whether the chosen form's branch can be made active and, on a tap, asks the controller to
 * activate it. Refresh derives one of three states from the user's data and Draw turns it into
 * label, lock and colour. OnClick goes by that stored state, so until the first Refresh the button
 * is LOCKED and ignores taps.
 */
#include "ui/UISelectEvoBranchButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/FUser.h"
#include "meta/EvoGridController.h"
#include "meta/Evolution.h"
#include "services/Audio.h"
#include "services/Locale.h"

namespace EVO {

void UISelectEvoBranchButton::Start() {
    // Connects once, so a second Start cannot make one tap run OnClick twice.
    if (MyButton && !click_.Connected()) {
        click_ = MyButton->onClick.Add([this] { OnClick(); });
    }
}

void UISelectEvoBranchButton::Refresh(const EvoWorld& W, const FEvoForm& Form) {
    branch_ = Form.EvoBranch;
    const int Active = W.UserData ? W.UserData->CurrentActiveEvoBranch : 0;
    if (!Evolution::UserHasBranch(W, branch_)) {
        state_ = EStates::LOCKED;
    } else {
        state_ = branch_ == Active ? EStates::SELECTED : EStates::CAN_SELECT;
    }
    Draw();
}

void UISelectEvoBranchButton::Draw() {
    if (Label) {
        Label->gameObject().SetActive(state_ != EStates::LOCKED);
        Label->text = Lumo::Locale::GetText(state_ == EStates::SELECTED ? "SID_SELECTED" : "SID_SELECT");
    }
    if (LockIcon) {
        LockIcon->SetActive(state_ == EStates::LOCKED);
    }
    if (MyButton) {
        MyButton->interactable = state_ == EStates::CAN_SELECT;
        if (auto* Back = MyButton->gameObject().GetComponent<engine::Image>()) {
            Back->color = StateColors[static_cast<size_t>(state_)];
        }
    }
}

void UISelectEvoBranchButton::OnClick() {
    if (state_ != EStates::CAN_SELECT || !Controller) {
        return;
    }
    Lumo::Audio::PlaySound("Click");
    // No branch is passed, so the controller picks it; if it refuses, the button stays pressable.
    if (Controller->SetNewActiveEvoBranch()) {
        state_ = EStates::SELECTED;
        Draw();
    }
}

} // namespace EVO
