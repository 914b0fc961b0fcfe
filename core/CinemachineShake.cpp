/*
 * Keeps the engine's current shaker in a per-engine slot and drives the noise gain of its virtual
 * camera. The static Shake finds that instance, drops the call if the position is off screen, and
 * otherwise sets the gain and the timer; Update runs the timer down and puts the gain back to 0.
 */
#include "core/CinemachineShake.h"

#include "core/ExtensionMethods.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace Lumo {

namespace {
struct Instance {
    engine::Ref<CinemachineShake> ref;
};
engine::Ref<CinemachineShake>& Slot() {
    return engine::PerEngine<Instance>().ref;
}
} // namespace

CinemachineShake* CinemachineShake::I() {
    return Slot().Get();
}

void CinemachineShake::Awake() {
    VCam = engine::MakeRef(gameObject().GetComponent<engine::VirtualCamera>());
    // The latest component to awake takes the slot, even from one still alive.
    Slot() = SelfRef<CinemachineShake>();
}

void CinemachineShake::OnDestroy() {
    // A later instance may hold the slot by now, and clearing it then would turn off shakes for
    // that one.
    if (Slot().Get() == this) {
        Slot().Reset();
    }
}

bool CinemachineShake::IsOnScreen(engine::Vec3 Pos) const {
    const engine::Camera* Camera = Cam ? Cam.Get() : engine::Camera::Main(engine());
    if (!Camera) {
        return false;
    }
    const engine::Vec3 Screen = Camera->WorldToScreenPoint(Pos);
    return ExtensionMethods::IsOnScreen({Screen.x, Screen.y}, Camera->ScreenSize(), 0, 0);
}

void CinemachineShake::Shake(float Intensity, float Time, engine::Vec3 Pos) {
    CinemachineShake* Self = I();
    if (!Self || !Self->IsOnScreen(Pos)) {
        return;
    }
    if (engine::VirtualCamera* V = Self->VCam.Get()) {
        V->amplitudeGain = Intensity;
    }
    Self->ShakeTime = Self->ShakeRemainedTime = Time;
    Self->StartingIntensity = Intensity;
}

void CinemachineShake::Update() {
    // When idle the gain is left alone; it is zeroed once, on the frame the timer runs out.
    if (ShakeRemainedTime <= 0) {
        return;
    }
    ShakeRemainedTime -= engine().time().deltaTime;
    if (ShakeRemainedTime <= 0) {
        if (engine::VirtualCamera* V = VCam.Get()) {
            V->amplitudeGain = 0;
        }
    }
}

void CinemachineShakeSource::OnEnable() {
    CinemachineShake::Shake(Amp, Time, transform().Position());
}

} // namespace Lumo
