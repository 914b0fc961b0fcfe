/*
 * Plays a floating number for an HP change: damage grows and flies out in one of several
 * directions, an increase shrinks away. Show orients the object and picks the animation, which
 * resets text, colour and pose and then starts tweens on the transform and the label. Both
 * animations use the transform chosen by Tweened, so KillTweens can stop whatever an earlier one
 * left running.
 */
#include "combat/actors/DamageVisual.h"

#include "engine/core/JsonLimits.h"
#include "engine/object/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Orb {

namespace {

// A curve with keys eases the tween; an empty one leaves the tween's own ease.
void EaseBy(engine::Tween& T, const engine::AnimationCurve& Curve) {
    if (!Curve.Keys().empty()) {
        T.SetEase(Curve);
    }
}
} // namespace

engine::Transform& DamageVisual::Tweened() const {
    return TweenTransform ? TweenTransform->transform() : transform();
}

// Transform and label tweens are registered under different targets, so each needs its own Kill.
void DamageVisual::KillTweens() {
    engine::tween::Kill(Tweened());
    if (Label) {
        engine::tween::Kill(Label.Get());
    }
}

// The label's colour without touching its alpha, and its alpha without its colour, so a fade and a
// colour change can run together.
void DamageVisual::TweenLabelColor(engine::Color To, float Seconds) {
    engine::Ref<engine::TextRenderer> L = Label;
    if (!L) {
        return;
    }
    engine::tween::To([L] { return L ? L->color : engine::Color{}; },
                      [L](const engine::Color& C) {
                          if (L) {
                              L->color = {C.r, C.g, C.b, L->color.a};
                          }
                      },
                      engine::Color{To.r, To.g, To.b, 1}, Seconds, L);
}

engine::Tween DamageVisual::FadeLabel(float Seconds) {
    engine::Ref<engine::TextRenderer> L = Label;
    return engine::tween::To([L] { return L ? L->color.a : 0.f; },
                             [L](const float& A) {
                                 if (L) {
                                     L->color.a = A;
                                 }
                             },
                             0.f, Seconds, L);
}

// A negative index means an increase. Others wrap around the directions: with DIR_AMOUNT 4, index
// 5 becomes 1. The camera offset is applied to the current position on each call, so place the
// object before calling.
void DamageVisual::Show(float Delta, int Index) {
    transform().SetLocalEulerAngles({-45, 0, 0});
    // The camera looks along +z: toward it is -z.
    engine::Vec3 P = transform().Position();
    P.z -= TowardTheCamOffset;
    transform().SetPosition(P);
    if (Index < 0) {
        ShowInc(Delta);
    } else {
        ShowDamage(Delta, DIR_AMOUNT > 0 ? Index % DIR_AMOUNT : 0);
    }
}

void DamageVisual::ShowDamage(float Delta, int Index) {
    gameObject().SetActive(true);
    if (Label) {
        Label->text = engine::ShortestText(Delta);
        Label->color = YellowColor;
    }
    // Must come before the start pose is set, or an older tween could overwrite it.
    KillTweens();
    engine::Transform& T = Tweened();
    T.SetLocalScale({0, 0, 0});
    T.SetLocalPosition({0, DmgStartOffset, 0});

    engine::Tween Grow = engine::tween::Scale(T, 1.f, Duration);
    EaseBy(Grow, DmgScaleCurve);
    const float FadeSeconds = Duration * 0.5f;
    // The fade begins when growing ends and takes half as long, so the whole animation lasts 1.5
    // times Duration.
    Grow.OnComplete([this, Self = SelfRef<DamageVisual>(), FadeSeconds] {
        if (Self) {
            FadeLabel(FadeSeconds);
        }
    });
    // Clockwise from straight up, one step per direction.
    const float Degrees =
        DIR_AMOUNT > 0 ? 360.f / static_cast<float>(DIR_AMOUNT) * static_cast<float>(Index) : 0;
    const float Radians = Degrees * std::numbers::pi_v<float> / 180.f;
    // Sine goes to x and cosine to y, so 0 degrees is up and 90 is right.
    engine::tween::MoveLocal(T, {Radius * std::sin(Radians), Radius * std::cos(Radians), 0}, Duration);
    TweenLabelColor(RedColor, Duration);
}

void DamageVisual::ShowInc(float Delta) {
    gameObject().SetActive(true);
    if (Label) {
        Label->text = "+" + engine::ShortestText(Delta);
        Label->color = YellowColor;
    }
    KillTweens();
    engine::Transform& T = Tweened();
    T.SetLocalScale({0, 0, 0});
    T.SetLocalScale({1, 1, 1});
    T.SetLocalPosition({0, IncStartOffset, 0});

    engine::Tween Shrink = engine::tween::Scale(T, 0.f, IncDuration);
    EaseBy(Shrink, ScaleCurve);
    engine::tween::MoveLocalY(T, IncDeltaOffset, IncDuration);
    // InCubic keeps the number readable for longer: halfway through, only an eighth of the alpha
    // is gone.
    FadeLabel(IncDuration).SetEase(engine::Ease::InCubic);
    TweenLabelColor(GreenColor, IncDuration * 0.8f);
}

void DamageVisual::OnDisable() {
    KillTweens();
    // Zero scale keeps the old number from showing if the object is enabled again before Show.
    Tweened().SetLocalScale({0, 0, 0});
}

} // namespace Orb
