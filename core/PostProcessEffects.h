#pragma once
// The scene's screen pulses on its post-processing volume: the vignette (hurt or power colour) and the
// lens distortion. Each kind runs one pulse at a time: it rises to its peak, falls back and switches
// its entry off. The component on the scene is the engine's instance while it lives.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/PostProcessVolume.h"

namespace Lumo {

class PostProcessEffects : public engine::Component {
public:
    enum class PPEffectEnum : int { VIGNETTE = 0, LENS_DIST = 1 };

    struct PPEffectSettings {
        PPEffectEnum EType = PPEffectEnum::VIGNETTE;
        float AppearDuration = 0.1f;
        float DisappearDuration = 0.1f;
        float MaxIntensity = 0.5f;
    };

    engine::Ref<engine::PostProcessVolume> Volume;
    engine::Ref<engine::PostProcessEffect> PPVignette;
    engine::Ref<engine::PostProcessEffect> PPLensDist;
    engine::Color PPVignetteHurtColor{0.8f, 0.05f, 0.05f, 1};
    engine::Color PPVignettePowerColor{0.2f, 0.6f, 1.f, 1};
    engine::Color CurrentVignetteColor = PPVignetteHurtColor;
    engine::RoutineId VignetteCoroutineHandle = 0;
    engine::RoutineId LensDistCoroutineHandle = 0;

    // The live instance of the current engine, or null.
    static PostProcessEffects* I();

    // Not restarted while a vignette pulse runs.
    void PlayVignetteEffect(bool bHurt, float Duration);
    void EnableEffect(PPEffectSettings Settings);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Pulse(PPEffectSettings Settings);
    void FindEntries();
};

} // namespace Lumo
