/*
 * Runs an endless scale pulse from OnEnable until Stop, which both OnDisable and OnDestroy call.
 */
#include "ui/AttentionAnimator.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "ui/UiFade.h"

namespace Lumo {

void AttentionAnimator::OnEnable() {
    if (!HasTweenRunner(engine()) || pulse_.IsActive()) {
        return;
    }
    rest_ = transform().LocalScale();
    // Yoyo runs there and back: with the defaults and a rest scale of 1, it takes 0.45 s to reach
    // 1.08 and 0.45 s to return.
    pulse_ = engine::tween::Scale(transform(), rest_ * PulseScale, PulseSeconds)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void AttentionAnimator::OnDisable() {
    Stop();
}

void AttentionAnimator::OnDestroy() {
    Stop();
}

void AttentionAnimator::Stop() {
    if (pulse_.IsActive()) {
        pulse_.Kill();
        transform().SetLocalScale(rest_);
    }
    pulse_ = {};
}

} // namespace Lumo
