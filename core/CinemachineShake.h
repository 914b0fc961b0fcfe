#pragma once
// Camera shake. CinemachineShake sits on the battle's virtual camera (one per engine): a shake puts
// the camera's noise at full intensity for its time and stops it at once, but only when what shook is
// on screen. CinemachineShakeSource, on objects such as explosions, shakes whenever it is enabled.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class VirtualCamera;
} // namespace engine

namespace Lumo {

class CinemachineShake : public engine::Component {
public:
    engine::Ref<engine::Camera> Cam; // the main camera when unset
    engine::Ref<engine::VirtualCamera> VCam;
    float ShakeTime = 0;
    float ShakeRemainedTime = 0;
    float StartingIntensity = 0;

    static CinemachineShake* I();
    // A new shake replaces a running one; nothing happens without the component or off screen.
    static void Shake(float Intensity, float Time, engine::Vec3 Pos);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool IsOnScreen(engine::Vec3 Pos) const;
};

class CinemachineShakeSource : public engine::Component {
public:
    float Amp = 1;
    float Time = 0.2f;

protected:
    void OnEnable() override;
};

} // namespace Lumo
