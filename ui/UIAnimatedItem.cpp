/*
 * Runs a timed chest animation as a routine: two jumps, a burst with its effect and sound, then
 * the callback. Play resets the state and starts Animate, while a double tap shows the effect and
 * calls InvokeAction early. Both paths share bInvoked_, so Callback runs at most once per Play and
 * a skipped routine stops after its current wait.
 */
#include "ui/UIAnimatedItem.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "services/Audio.h"
#include "services/SoundUIDs.h"
#include "ui/ClickListener.h"
#include "ui/UiFade.h"

namespace Lumo {

namespace {
// The animation's marked moments, in seconds from its start.
struct Timeline {
    // Moments are absolute, and Animate waits for their differences: 0.3, 0.3 and 0.2 seconds,
    // which add up to Done at 0.8.
    float FirstJump = 0.f;
    float SecondJump = 0.3f;
    float Blow = 0.6f;
    float Done = 0.8f;
    float JumpPunch = 0.25f;
    float BlowPunch = 0.4f;
};
constexpr Timeline kTimeline;
} // namespace

float UIAnimatedItem::Duration() {
    return kTimeline.Done;
}

void UIAnimatedItem::InvokeAction() {
    if (bInvoked_) {
        return;
    }
    // Set before the callback, so a nested InvokeAction returns at once.
    bInvoked_ = true;
    if (engine::GameObject* Panel = DoubleClickPanel.Get()) {
        Panel->SetActive(false);
    }
    if (Callback) {
        Callback();
    }
}

void UIAnimatedItem::ShowVFX() {
    if (engine::GameObject* Vfx = VFXObject.Get()) {
        Vfx->SetActive(true);
    }
}

void UIAnimatedItem::PlaySoundJump() {
    if (Audio::I()) {
        Audio::PlaySound(SoundUIDs::LootBoxJump);
    }
}

void UIAnimatedItem::PlaySoundBlow() {
    if (Audio::I()) {
        Audio::PlaySound(SoundUIDs::LootBoxBlow);
    }
}

void UIAnimatedItem::Play() {
    bInvoked_ = false;
    // An earlier run must stop here, because the cleared flag would let it carry on beside the new
    // one.
    StopAllRoutines();
    if (engine::GameObject* Vfx = VFXObject.Get()) {
        Vfx->SetActive(false);
    }
    if (engine::GameObject* Panel = DoubleClickPanel.Get()) {
        Panel->SetActive(true);
        if (auto* Taps = Panel->GetComponent<DoubleClickListener>()) {
            doubleClick_ = Taps->EventDoubleClick.Add([this] {
                ShowVFX();
                InvokeAction();
            });
        }
    }
    StartRoutine(Animate());
}

void UIAnimatedItem::OnDisable() {
    // The handler holds a bare this; only another Play connects it again.
    doubleClick_.Disconnect();
}

engine::Routine UIAnimatedItem::Animate() {
    // Without a tween runner the punches are skipped, but sounds and timing stay the same.
    const bool bTween = HasTweenRunner(engine());
    auto Jump = [this, bTween](float Punch) {
        if (bTween) {
            engine::tween::PunchScale(transform(), {Punch, Punch, 0}, 0.25f);
        }
    };
    // A skip (InvokeAction) ends the animation at its next moment.
    PlaySoundJump();
    Jump(kTimeline.JumpPunch);
    co_await engine::WaitForSeconds(kTimeline.SecondJump - kTimeline.FirstJump);
    if (bInvoked_) {
        co_return;
    }
    PlaySoundJump();
    Jump(kTimeline.JumpPunch);
    co_await engine::WaitForSeconds(kTimeline.Blow - kTimeline.SecondJump);
    if (bInvoked_) {
        co_return;
    }
    ShowVFX();
    PlaySoundBlow();
    Jump(kTimeline.BlowPunch);
    co_await engine::WaitForSeconds(kTimeline.Done - kTimeline.Blow);
    InvokeAction();
}

} // namespace Lumo
