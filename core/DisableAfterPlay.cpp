/*
 * Enabling the component starts a routine that waits out the effect's play time and then pools or
 * deactivates the object; without a particle system nothing is scheduled.
 */
#include "core/DisableAfterPlay.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "services/PoolExtensionMethods.h"

namespace Lumo {

float DisableAfterPlay::PlaySeconds() const {
    const engine::ParticleSystem* System = PS.Get();
    if (!System) {
        return Delay;
    }
    // A zero or negative speed counts as 1, which avoids dividing by zero. Duration 2, speed 4 and
    // Delay 0.5 give 1 second.
    const float Speed = System->simulationSpeed > 0 ? System->simulationSpeed : 1.f;
    return System->duration / Speed + Delay;
}

void DisableAfterPlay::OnEnable() {
    // Routines end with the component when it is disabled, which cancels a pending put-away.
    if (PS) {
        StartRoutine(AfterPlay(PlaySeconds()));
    }
}

engine::Routine DisableAfterPlay::AfterPlay(float Seconds) {
    co_await engine::WaitForSeconds(Seconds);
    if (bDestroy) {
        PoolExtensionMethods::PoolDestroy(&gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

} // namespace Lumo
