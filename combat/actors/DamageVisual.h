#pragma once
// The pooled floating number ("DamageHPVisual") that pops over a pawn when its HP changes.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class TextRenderer;
class Transform;
} // namespace engine

namespace Orb {

class DamageVisual : public engine::Component {
public:
    engine::AnimationCurve ScaleCurve;
    engine::AnimationCurve DmgScaleCurve;
    engine::Ref<engine::TextRenderer> Label;
    engine::Color GreenColor{0, 1, 0, 1};
    engine::Color RedColor{1, 0, 0, 1};
    engine::Color YellowColor{1, 1, 0, 1};
    float Radius = 140;
    engine::Ref<engine::GameObject> TweenTransform;
    float Duration = 0.8f;
    float IncDuration = 1.5f;
    int DIR_AMOUNT = 8;
    float IncStartOffset = 0;
    float IncDeltaOffset = -200;
    float DmgStartOffset = 0;
    float TowardTheCamOffset = 10;

    void Show(float Delta, int Index);

protected:
    void OnDisable() override;

private:
    void ShowDamage(float Delta, int Index);
    void ShowInc(float Delta);
    // TweenTransform's transform, or this object's without one.
    engine::Transform& Tweened() const;
    void KillTweens();
    void TweenLabelColor(engine::Color To, float Seconds);
    engine::Tween FadeLabel(float Seconds);
};

} // namespace Orb
