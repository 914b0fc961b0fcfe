/*
 * Switches an attention pulse off while the button is held and back on after the release,
 * following the press events of the ButtonAnimation. The bIsOn flag decides whether presses and
 * releases touch the pulse at all.
 */
#include "ui/NeedClickButton.h"

#include "engine/object/GameObject.h"
#include "ui/AttentionAnimator.h"
#include "ui/ButtonAnimation.h"

namespace Lumo {

void NeedClickButton::Awake() {
    if (!ButtonAnimator) {
        ButtonAnimator = engine::MakeRef(gameObject().GetComponent<AttentionAnimator>());
    }
    if (!ButtonAnimation) {
        ButtonAnimation = engine::MakeRef(gameObject().GetComponent<Lumo::ButtonAnimation>());
    }
    if (ButtonAnimation) {
        auto self = SelfRef<NeedClickButton>();
        down_ = ButtonAnimation->EventOnDown.Add([self] {
            if (self) {
                self->OnButtonDown();
            }
        });
        up_ = ButtonAnimation->EventOnUp.Add([self] {
            if (self) {
                self->OnButtonUp();
            }
        });
    }
}

void NeedClickButton::SetAnimator(bool enabled) {
    if (ButtonAnimator) {
        ButtonAnimator->SetEnabled(enabled);
    }
}

void NeedClickButton::TurnOn() {
    SetAnimator(true);
    bIsOn = true;
}

// Clearing the flag and stopping the routines cancels a pending resume, so the pulse stays off
// until TurnOn is called.
void NeedClickButton::TurnOffForever() {
    bIsOn = false;
    StopAllRoutines();
    SetAnimator(false);
}

void NeedClickButton::OnButtonDown() {
    if (bIsOn) {
        StopAllRoutines();
        SetAnimator(false);
    }
}

void NeedClickButton::OnButtonUp() {
    if (!bIsOn) {
        return;
    }
    const float wait = ButtonAnimation ? ButtonAnimation->releaseDurationSec : 0.f;
    StopAllRoutines();
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine frame, while captures would die with the temporary lambda at the first wait.
    StartRoutine([](NeedClickButton* self, float seconds) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        if (self->bIsOn) {
            self->SetAnimator(true);
        }
    }(this, wait));
}

} // namespace Lumo
