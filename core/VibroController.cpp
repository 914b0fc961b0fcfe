/*
 * Plays a haptic pulse of the asked strength unless the cooldown since the last accepted call is
 * still running. The switch and the time stamp are kept per engine, and one stamp serves the three
 * strengths, so a light pulse can hold back a heavy one.
 */
#include "core/VibroController.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

namespace Lumo {

VibroController::Settings& VibroController::State() {
    return engine::PerEngine<Settings>();
}

void VibroController::Vibrate(EVibroPower EPower) {
    Settings& S = State();
    float& LastVibroTime = S.LastVibroTime;
    const float Now = static_cast<float>(engine::Engine::Current().time().time);
    // Engine time starts again with a new engine run: an old stamp must not block it for good.
    if (Now < LastVibroTime) {
        LastVibroTime = 0;
    }
    // With the default cooldown a call exactly 0.25 s after the last is still dropped.
    if (Now - LastVibroTime <= S.CooldownSec) {
        return;
    }
    if (S.bEnabled) {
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
