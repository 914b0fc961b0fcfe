/*
 * Moves one card picture from a start point to a destination object, then destroys the object it
 * sits on. Init stores both ends, rolls the random spin and rise, and sets bFlying; until then
 * Update returns at once. Update adds the frame time to t_ and works out the pose from it: growth
 * for DurationStart seconds, then a curved, shrinking flight for Duration seconds.
 */
#include "ui/CardVFX.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UI.h"
#include "ui/ResVFX.h"

#include <algorithm>

namespace Orb {

void CardVFX::Init(engine::Vec2 Start, const std::string& Sprite, engine::GameObject* InDestination) {
    start_ = Start;
    Destination = engine::MakeRef(InDestination);
    engine::Random& Rng = engine().random();
    spinPerDuration_ = Rng.Range(270.f, 360.f);
    rise_ = Rng.Range(RiseRange.x, RiseRange.y);
    auto* Img = gameObject().AddComponent<engine::Image>();
    Img->sprite = Sprite;
    Img->preserveAspect = true;
    Img->raycastTarget = false;
    gameObject().GetComponent<engine::RectTransform>()->Place({0, 0}, {CardSize, CardSize}, Start);
    bFlying = true;
}

void CardVFX::Update() {
    if (!bFlying) {
        return;
    }
    t_ += engine().time().deltaTime;
    auto* R = gameObject().GetComponent<engine::RectTransform>();
    const engine::GameObject* Layer = gameObject().transform().Parent();
    std::optional<engine::Vec2> To = Layer ? ResVFX::LayerPointOf(*Layer, Destination.Get()) : std::nullopt;
    // Looked up again each frame, so the path bends toward a destination that moves. With no
    // parent layer or no point for the destination, the card heads back to its start.
    const engine::Vec2 Target = To.value_or(start_);

    // Endless spin, starting half way through the growth.
    const float SpinT = std::max(0.f, t_ - 0.5f * DurationStart);
    // spinPerDuration_ is degrees per Duration. At the default times the spin runs for 0.65 s by
    // landing, so a roll of 300 ends at 390 degrees.
    gameObject().transform().SetLocalEulerAngles({0, 0, SpinT / Duration * spinPerDuration_});
    const engine::Vec2 Risen = start_ + engine::Vec2{0, rise_};
    if (t_ < DurationStart) {
        const float K = engine::Evaluate(engine::Ease::OutQuad, t_ / DurationStart);
        const float Scale = engine::math::LerpUnclamped(1.f, GrowScale, K);
        gameObject().transform().SetLocalScale({Scale, Scale, 1});
        const float RiseK = std::clamp((t_ - RiseDelay) / DurationStart, 0.f, 1.f);
        R->anchoredPosition = start_ + engine::Vec2{0, rise_ * RiseK};
        return;
    }
    const float K = std::min(1.f, (t_ - DurationStart) / Duration);
    const engine::Vec2 Mid{(Risen.x + Target.x) * 0.5f, (Risen.y + Target.y) * 0.5f + CurveLift};
    // Placed so that the curve passes through Mid at E = 0.5: the control point lies 2 * CurveLift
    // = 300 above the straight line's middle, and the curve reaches half of that.
    const engine::Vec2 Control{2 * Mid.x - (Risen.x + Target.x) * 0.5f,
                               2 * Mid.y - (Risen.y + Target.y) * 0.5f};
    const float E = engine::Evaluate(engine::Ease::InQuad, K);
    const auto Lerp = [](engine::Vec2 A, engine::Vec2 B, float T) {
        return engine::Vec2{engine::math::LerpUnclamped(A.x, B.x, T),
                            engine::math::LerpUnclamped(A.y, B.y, T)};
    };
    R->anchoredPosition = Lerp(Lerp(Risen, Control, E), Lerp(Control, Target, E), E);
    // Shrinks by K, not by the eased E, so the size falls evenly while the movement speeds up.
    const float Scale = engine::math::LerpUnclamped(GrowScale, EndScale, K);
    gameObject().transform().SetLocalScale({Scale, Scale, 1});
    if (K >= 1) {
        bFlying = false;
        engine::GameObject::Destroy(&gameObject());
    }
}

} // namespace Orb
