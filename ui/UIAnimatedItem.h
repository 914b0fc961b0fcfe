#pragma once
// The opened box's chest: it jumps twice and bursts open, then hands over to the panel (Callback),
// which shows what was inside. The hooks are the animation's marked moments; a double tap on
// DoubleClickPanel skips to the end.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace Lumo {

class UIAnimatedItem : public engine::Component {
public:
    std::function<void()> Callback;
    engine::Ref<engine::GameObject> VFXObject;
    engine::Ref<engine::GameObject> DoubleClickPanel;

    void SetCallback(std::function<void()> Action) { Callback = std::move(Action); }
    void InvokeAction();
    void ShowVFX();
    void PlaySoundJump();
    void PlaySoundBlow();

    // Runs the chest animation from its start; InvokeAction ends it.
    void Play();
    // Seconds from Play to InvokeAction.
    static float Duration();

protected:
    void OnDisable() override;

private:
    engine::Routine Animate();
    engine::Connection doubleClick_;
    bool bInvoked_ = false;
};

} // namespace Lumo
