/*
 * Drives the look of a form's model through two colour properties on its renderer's instance
 * material. Awake finds the renderer, and the other methods do nothing without one. A blink writes
 * its colour at once and leaves a routine to restore the resting value; BlinkHandle links the two.
 */
#include "meta/EvolutionForm.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace EVO {

namespace {
constexpr engine::Color kNoFlash{0, 0, 0, 1};
}

void EvolutionForm::Awake() {
    Renderer = engine::MakeRef(gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
    if (!Renderer) {
        engine::Log::Error("Unable to find SpriteRenderer component for Evolution Form!",
                           gameObject().Name());
    }
    if (!Anim) {
        Anim = engine::MakeRef(gameObject().GetComponentInChildren<engine::Animator>(true));
    }
}

void EvolutionForm::OnEnable() {
    if (Renderer) {
        // Clears a flash colour left on the material by a blink that did not run to its end.
        Renderer->InstanceMaterial().SetColor("_AddColor", kNoFlash);
    }
}

void EvolutionForm::SetTintColor(engine::Color Color) {
    if (Renderer) {
        Renderer->InstanceMaterial().SetColor("_Color", Color);
    }
}

void EvolutionForm::Blink(engine::Color Color, float Time) {
    if (!Renderer || !gameObject().ActiveInHierarchy()) {
        return;
    }
    // Without this stop, a 1 s blink restarted at 0.8 s would be cleared at 1.0 s by the first
    // routine instead of at 1.8 s.
    if (BlinkHandle != 0) {
        StopRoutine(BlinkHandle);
    }
    Renderer->InstanceMaterial().SetColor("_AddColor", Color);
    BlinkHandle = StartRoutine(BlinkRoutine(Time));
}

engine::Routine EvolutionForm::BlinkRoutine(float Time) {
    co_await engine::WaitForSeconds(Time);
    // Checked again because the renderer may have gone during the wait.
    if (Renderer) {
        Renderer->InstanceMaterial().SetColor("_AddColor", kNoFlash);
    }
    BlinkHandle = 0;
}

void EvolutionForm::SetMaterial(engine::MaterialPtr Material) {
    if (Renderer && Material) {
        // The tint and flash live on the renderer's own copy; carry them over to the new look.
        const engine::Color Tint = Renderer->InstanceMaterial().GetColor("_Color");
        Renderer->material = std::move(Material);
        Renderer->InstanceMaterial().SetColor("_Color", Tint);
    }
}

engine::MaterialPtr EvolutionForm::GetMaterial() const {
    return Renderer ? Renderer->material : nullptr;
}

} // namespace EVO
