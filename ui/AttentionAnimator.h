#pragma once
// A button asking to be clicked: its scale pulses while the component is enabled, and goes back to
// where it was when disabled.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace Lumo {

class AttentionAnimator : public engine::Component {
public:
    float PulseScale = 1.08f;
    float PulseSeconds = 0.45f;

    bool IsPulsing() const { return pulse_.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Stop();
    engine::Tween pulse_;
    engine::Vec3 rest_{1, 1, 1};
};

} // namespace Lumo
