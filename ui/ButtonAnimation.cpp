/*
 * Turns pointer events into scale tweens on one target. Awake picks the target, records the rest
 * scale and binds the handlers. A running tween is killed before a new one starts, so a single
 * tween_ drives the scale at a time. isDown_ links the handlers: release and exit count only after
 * a press. Without a tween runner the scale is set at once.
 */
#include "ui/ButtonAnimation.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Selectable.h"
#include "ui/UiFade.h"

namespace Lumo {

namespace {
constexpr float kExitSeconds = 0.1f;
// A squared distance: scales within 0.00001 of rest count as being at rest.
constexpr float kRestEpsilonSq = 1e-10f;
} // namespace

void ButtonAnimation::Awake() {
    if (!transformToScale) {
        transformToScale = engine::MakeRef(&gameObject());
    }
    restScale_ = bSetStartScale ? startScale : Target().LocalScale();
    if (auto* selectable = gameObject().GetComponent<engine::Selectable>()) {
        auto self = SelfRef<ButtonAnimation>();
        down_ = selectable->onPointerDown.Add([self](const engine::PointerEventData&) {
            if (self) {
                self->OnPointerDown();
            }
        });
        up_ = selectable->onPointerUp.Add([self](const engine::PointerEventData&) {
            if (self) {
                self->OnPointerUp();
            }
        });
        exit_ = selectable->onPointerExit.Add([self](const engine::PointerEventData&) {
            if (self) {
                self->OnPointerExit(false);
            }
        });
    }
}

void ButtonAnimation::OnDestroy() {
    StopTween();
}

engine::Transform& ButtonAnimation::Target() {
    engine::GameObject* target = transformToScale.Get();
    return target ? target->transform() : transform();
}

void ButtonAnimation::StopTween() {
    if (tween_.IsValid()) {
        tween_.Kill();
        tween_ = {};
    }
}

void ButtonAnimation::OnPointerDown() {
    isDown_ = true;
    PointerDown();
    EventOnDown.Invoke();
}

void ButtonAnimation::OnPointerUp() {
    // Once an exit has cleared the flag, letting go outside the button plays nothing and raises no
    // EventOnUp.
    if (!isDown_) {
        return;
    }
    isDown_ = false;
    PointerUp();
    EventOnUp.Invoke();
}

void ButtonAnimation::OnPointerExit(bool bDragging) {
    if (bDragging || !isDown_) {
        return;
    }
    const engine::Vec3 now = Target().LocalScale();
    const float dx = now.x - restScale_.x, dy = now.y - restScale_.y;
    // Only x and y are compared. With a rest scale of 1 and a press to 0.95, the sum is 0.0025 +
    // 0.0025 = 0.005, far above the limit. If the target is still at rest, isDown_ stays set, so a
    // later pointer up still counts as a release.
    if (dx * dx + dy * dy <= kRestEpsilonSq) {
        return;
    }
    isDown_ = false;
    StopTween();
    if (HasTweenRunner(engine())) {
        tween_ = engine::tween::Scale(Target(), restScale_, kExitSeconds);
    } else {
        Target().SetLocalScale(restScale_);
    }
}

void ButtonAnimation::PointerDown() {
    RunDownAnimation(restScale_ * pressScalePerc);
}

void ButtonAnimation::PointerUp() {
    RunUpAnimation(isScaleUp, restScale_);
}

void ButtonAnimation::RunDownAnimation(engine::Vec3 scale) {
    StopTween();
    if (!HasTweenRunner(engine())) {
        Target().SetLocalScale(scale);
        return;
    }
    tween_ = engine::tween::Scale(Target(), scale, pressDurationSec).SetUnscaled();
}

void ButtonAnimation::RunUpAnimation(bool isScaleUpParam, engine::Vec3 scale) {
    StopTween();
    if (!isScaleUpParam) {
        return;
    }
    if (!HasTweenRunner(engine())) {
        Target().SetLocalScale(scale);
        return;
    }
    engine::Transform& t = Target();
    engine::Sequence seq = engine::tween::NewSequence(engine::TweenTarget(t));
    // Overshoots, then settles: with the defaults and a rest scale of 1, it reaches 1.03 in 0.18 s
    // and returns to 1 in 0.12 s.
    seq.Append(engine::tween::Scale(t, scale * releaseScalePerc, 0.6f * releaseDurationSec))
        .Append(engine::tween::Scale(t, scale, 0.4f * releaseDurationSec));
    seq.SetUnscaled();
    tween_ = seq;
}

} // namespace Lumo
