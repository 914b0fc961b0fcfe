/*
 * Blends between two colours and writes the result to the renderer's material each update,
 * swapping them when a leg runs out.
 */
#include "core/MaterialTintPulsing.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace Lumo {

void MaterialTintPulsing::Start() {
    if (!Renderer) {
        Renderer = engine::MakeRef(gameObject().GetComponent<engine::Renderer>());
    }
    StartColor = Color1;
    EndColor = Color2;
}

engine::Color MaterialTintPulsing::Step(float Dt) {
    // With RemainedTime at its default of -1, the first call swaps at once, so the first leg runs
    // from Color2 to Color1.
    if (RemainedTime < 0) {
        std::swap(StartColor, EndColor);
        RemainedTime = PulseTime;
    }
    // At PulseTime 2 with 0.5 left, T is 0.75.
    const float T = PulseTime > 0 ? std::clamp(1.f - RemainedTime / PulseTime, 0.f, 1.f) : 1.f;
    const engine::Color C = StartColor + (EndColor - StartColor) * T;
    RemainedTime -= Dt;
    return C;
}

void MaterialTintPulsing::Update() {
    const engine::Color C = Step(engine().time().deltaTime);
    if (engine::Renderer* R = Renderer.Get()) {
        R->InstanceMaterial().SetColor(ColorProperty, C);
    }
}

} // namespace Lumo
