/*
 * Plays short pulses of vignette and lens distortion on a post-process volume, raising an effect's
 * intensity and bringing it back to zero. One instance per engine registers itself in Awake and is
 * reached through I(). Requests pass through EnableEffect, which starts a Pulse routine unless one
 * of that kind is already running. Pulse clears its handle when done.
 */
#include "core/PostProcessEffects.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"

namespace Lumo {

namespace {
struct Instance {
    engine::Ref<PostProcessEffects> ref;
};
engine::Ref<PostProcessEffects>& Slot() {
    return engine::PerEngine<Instance>().ref;
}
} // namespace

PostProcessEffects* PostProcessEffects::I() {
    return Slot().Get();
}

void PostProcessEffects::Awake() {
    if (!Slot()) {
        Slot() = SelfRef<PostProcessEffects>();
    }
}

void PostProcessEffects::OnDestroy() {
    // A second instance never took the slot, so its destruction must not clear the first one's.
    if (Slot().Get() == this) {
        Slot().Reset();
    }
}

void PostProcessEffects::Start() {
    FindEntries();
}

void PostProcessEffects::FindEntries() {
    if (!Volume) {
        Volume = engine::MakeRef(gameObject().GetComponent<engine::PostProcessVolume>());
    }
    if (Volume) {
        PPVignette = Volume->Find(engine::PostProcessEffect::kVignette);
        PPLensDist = Volume->Find(engine::PostProcessEffect::kLensDistortion);
    }
}

void PostProcessEffects::PlayVignetteEffect(bool bHurt, float Duration) {
    if (VignetteCoroutineHandle != 0 && IsRoutineRunning(VignetteCoroutineHandle)) {
        return;
    }
    CurrentVignetteColor = bHurt ? PPVignetteHurtColor : PPVignettePowerColor;
    EnableEffect({PPEffectEnum::VIGNETTE, Duration * 0.5f, Duration * 0.5f, 0.5f});
}

void PostProcessEffects::EnableEffect(PPEffectSettings Settings) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Looks again when both entries are empty, as when a pulse is requested before Start has run.
    if (!PPVignette && !PPLensDist) {
        FindEntries();
    }
    engine::RoutineId& Handle =
        Settings.EType == PPEffectEnum::VIGNETTE ? VignetteCoroutineHandle : LensDistCoroutineHandle;
    if (Handle != 0 && IsRoutineRunning(Handle)) {
        return;
    }
    Handle = 0;
    Handle = StartRoutine(Pulse(Settings));
}

engine::Routine PostProcessEffects::Pulse(PPEffectSettings Settings) {
    const bool bVignette = Settings.EType == PPEffectEnum::VIGNETTE;
    engine::Ref<engine::PostProcessEffect> Entry = bVignette ? PPVignette : PPLensDist;
    if (Entry) {
        Entry->active = true;
        if (bVignette) {
            Entry->color = CurrentVignetteColor;
        } else {
            Entry->intensity = 0;
        }
    }
    // Rise, then fall back.
    for (int Leg = 0; Leg < 2; ++Leg) {
        const float Seconds = Leg == 0 ? Settings.AppearDuration : Settings.DisappearDuration;
        // A vignette of Duration 2 has legs of 1 second, so Rate is 0.5 / 1 = 0.5 per second; a
        // zero duration gives 0 and avoids the division.
        const float Rate = Seconds > 0 ? Settings.MaxIntensity / Seconds : 0.f;
        const float Sign = Leg == 0 ? 1.f : -1.f;
        float Elapsed = 0;
        while (Elapsed <= Seconds) {
            const float Dt = engine().time().deltaTime;
            Elapsed += Dt;
            // Tested on each pass because the entry may go away between frames.
            if (Entry) {
                Entry->intensity += Sign * Dt * Rate;
            }
            co_await engine::NextFrame();
        }
    }
    if (Entry) {
        // Legs end on whole frames, so rise and fall may not cancel exactly; this removes the
        // remainder.
        Entry->intensity = 0;
        Entry->active = false;
    }
    (bVignette ? VignetteCoroutineHandle : LensDistCoroutineHandle) = 0;
}

} // namespace Lumo
