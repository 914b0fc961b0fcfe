#pragma once
// Swings a renderer's material colour between two colours, one leg per PulseTime, starting towards
// Color2.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Renderer;
}

namespace Lumo {

class MaterialTintPulsing : public engine::Component {
public:
    static constexpr const char* ColorProperty = "_Color";

    engine::Ref<engine::Renderer> Renderer; // the renderer on this object when unset
    engine::Color Color1 = engine::Color::White();
    engine::Color Color2 = engine::Color::White();
    float PulseTime = 1;
    engine::Color StartColor;
    engine::Color EndColor;
    float RemainedTime = -1;

    // The colour for this frame, then the clock moves on by Dt.
    engine::Color Step(float Dt);

protected:
    void Start() override;
    void Update() override;
};

} // namespace Lumo
