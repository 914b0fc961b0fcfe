#pragma once
// The press feel of a button: it shrinks while held and springs back with a small overshoot when
// released. Press and release run on unscaled time (buttons work while the game is paused); leaving
// the button with the pointer held returns it to rest without a release.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Selectable;
class Transform;
struct PointerEventData;
} // namespace engine

namespace Lumo {

class ButtonAnimation : public engine::Component {
public:
    float pressScalePerc = 0.95f;
    float pressDurationSec = 0.2f;
    float releaseScalePerc = 1.03f;
    float releaseDurationSec = 0.3f;
    bool bSetStartScale = false;
    engine::Vec3 startScale{0, 0, 0};
    engine::Ref<engine::GameObject> transformToScale; // empty: this object
    bool isScaleUp = true;

    // Raised after the press and release steps (NeedClickButton listens).
    engine::Event<> EventOnDown;
    engine::Event<> EventOnUp;

    // The pointer handlers; bound to the button on the same object when the component wakes.
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit(bool bDragging = false);

    void SetStartScale(engine::Vec3 scale) { restScale_ = scale; }
    engine::Vec3 RestScale() const { return restScale_; }
    bool IsDown() const { return isDown_; }
    void RunDownAnimation(engine::Vec3 scale);
    void RunUpAnimation(bool isScaleUpParam, engine::Vec3 scale);

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void PointerDown();
    virtual void PointerUp();

private:
    engine::Transform& Target();
    void StopTween();

    engine::Vec3 restScale_{1, 1, 1};
    engine::Tween tween_;
    bool isDown_ = false;
    engine::Connection down_, up_, exit_;
};

} // namespace Lumo
