#include "core/VibroController.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

namespace Lumo {

void VibroController::Vibrate(EVibroPower EPower) {
    const float Now = static_cast<float>(engine::Engine::Current().time().time);
    // Engine time starts again with a new engine run: an old stamp must not block it for good.
    if (Now < LastVibroTime) {
        LastVibroTime = 0;
    }
    if (Now - LastVibroTime <= CooldownSec) {
        return;
    }
    if (bEnabled) {
        auto& Haptics = *engine::Platform::Get().haptics;
        switch (EPower) {
        case EVibroPower::LIGHT:
            Haptics.Play(engine::HapticStrength::Light);
            break;
        case EVibroPower::MEDIUM:
            Haptics.Play(engine::HapticStrength::Medium);
            break;
        case EVibroPower::HEAVY:
            Haptics.Play(engine::HapticStrength::Heavy);
            break;
        }
    }
    LastVibroTime = Now;
}

} // namespace Lumo
