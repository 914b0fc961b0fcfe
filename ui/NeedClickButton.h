#pragma once
// A button that wants a click (a reward to take, a box to open): it pulses until turned off. A press
// pauses the pulse so it does not fight the press animation; it resumes once the release is over.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Lumo {

class AttentionAnimator;
class ButtonAnimation;

class NeedClickButton : public engine::Component {
public:
    engine::Ref<AttentionAnimator> ButtonAnimator;
    engine::Ref<Lumo::ButtonAnimation> ButtonAnimation;
    bool bIsOn = true;

    void TurnOn();
    void TurnOffForever();
    void OnButtonDown();
    void OnButtonUp();

protected:
    void Awake() override;

private:
    void SetAnimator(bool enabled);
    engine::Connection down_, up_;
};

} // namespace Lumo
