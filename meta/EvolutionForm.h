#pragma once
// The component on a form's model: its renderer's tint, its hit/experience blink and its animator.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

#include <string>

namespace engine {
class Animator;
class SpriteRenderer;
} // namespace engine

namespace EVO {

class EvolutionForm : public engine::Component {
public:
    // The form this model shows.
    std::string FormUID;
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Ref<engine::Animator> Anim;

    void SetTintColor(engine::Color Color);
    // "_AddColor" set to Color for Time seconds.
    void Blink(engine::Color Color, float Time);
    // Swaps the renderer's shared material (the invisibility look and back).
    void SetMaterial(engine::MaterialPtr Material);
    engine::MaterialPtr GetMaterial() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine BlinkRoutine(float Time);
    engine::RoutineId BlinkHandle = 0;
};

} // namespace EVO
