/*
 * Sets the alpha of a canvas group or an image, either over time with a linear tween or at once.
 * Each tween carries its widget as the target, and that same pointer is what a later FadeAlpha or
 * SetAlpha passes to Kill, so a new value replaces the old fade. Kill is reached only after
 * HasTweenRunner has found a runner.
 */
#include "ui/UiFade.h"

#include "engine/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Lumo {

bool HasTweenRunner(engine::Engine& engine) {
    return engine.GetSystem<engine::TweenRunner>() != nullptr;
}

engine::Tween FadeAlpha(engine::CanvasGroup& group, float to, float seconds, bool unscaled) {
    // Zero or negative seconds end here too, and SetAlpha kills a running fade that would
    // otherwise overwrite the value.
    if (!HasTweenRunner(group.engine()) || seconds <= 0) {
        SetAlpha(group, to);
        return {};
    }
    engine::tween::Kill(&group);
    auto ref = engine::MakeRef(&group);
    return engine::tween::To([ref] { return ref ? ref->alpha : 0.f; },
                             [ref](const float& a) {
                                 if (ref) {
                                     ref->alpha = a;
                                 }
                             },
                             to, seconds, engine::TweenTarget(&group))
        .SetEase(engine::Ease::Linear)
        .SetUnscaled(unscaled);
}

engine::Tween FadeAlpha(engine::Image& image, float to, float seconds, bool unscaled) {
    if (!HasTweenRunner(image.engine()) || seconds <= 0) {
        SetAlpha(image, to);
        return {};
    }
    engine::tween::Kill(&image);
    // Both lambdas test the ref on each call, so with the widget gone they read 0 and write
    // nothing.
    auto ref = engine::MakeRef(&image);
    return engine::tween::To([ref] { return ref ? ref->color.a : 0.f; },
                             [ref](const float& a) {
                                 if (ref) {
                                     ref->color.a = a;
                                 }
                             },
                             to, seconds, engine::TweenTarget(&image))
        .SetEase(engine::Ease::Linear)
        .SetUnscaled(unscaled);
}

void SetAlpha(engine::CanvasGroup& group, float alpha) {
    if (HasTweenRunner(group.engine())) {
        engine::tween::Kill(&group);
    }
    group.alpha = alpha;
}

void SetAlpha(engine::Image& image, float alpha) {
    if (HasTweenRunner(image.engine())) {
        engine::tween::Kill(&image);
    }
    image.color.a = alpha;
}

} // namespace Lumo
