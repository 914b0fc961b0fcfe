#include "meta/EvolutionForm.h"

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace EVO {

void EvolutionForm::SetTintColor(engine::Color /*Color*/) {}
void EvolutionForm::Blink(engine::Color /*Color*/, float /*Time*/) {}
void EvolutionForm::SetMaterial(engine::MaterialPtr Material) {
    if (Renderer) {
        Renderer->material = std::move(Material);
    }
}
engine::MaterialPtr EvolutionForm::GetMaterial() const {
    return Renderer ? Renderer->material : nullptr;
}
void EvolutionForm::Awake() {}
void EvolutionForm::OnEnable() {}
engine::Routine EvolutionForm::BlinkRoutine(engine::Color /*Color*/, float Time) {
    co_await engine::WaitForSeconds(Time);
}

} // namespace EVO
