#pragma once
// A one-shot particle effect that puts itself away when it has played: after the system's duration
// (at its simulation speed) plus Delay it goes back to the object pool (bDestroy) or is deactivated.
// Disabling it first cancels that.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace Lumo {

class DisableAfterPlay : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> PS;
    bool bDestroy = false;
    float Delay = 0;

    // Seconds from enabling to putting away.
    float PlaySeconds() const;

protected:
    void OnEnable() override;

private:
    engine::Routine AfterPlay(float Seconds);
};

} // namespace Lumo
