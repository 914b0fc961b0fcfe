/*
 * Keeps two ring shapes fitted to the safe area's current radius. Make creates them and must run
 * before anything can be drawn; from then on LateUpdate reads the radius through Area and resizes
 * both, or hides them when the area is gone or inactive.
 */
#include "combat/arena/SafeAreaVisual.h"

#include "combat/modes/SafeArea.h"
#include "engine/object/GameObject.h"
#include "engine/render/ShapeRenderer.h"

#include <algorithm>

namespace Orb {

void SafeAreaVisual::Make() {
    auto* ShadeRenderer =
        engine::GameObject::Create("Shade", &gameObject())->AddComponent<engine::ShapeRenderer>();
    ShadeRenderer->shape = engine::ShapeRenderer::Shape::Ring;
    ShadeRenderer->color = {0.55f, 0.05f, 0.12f, 0.32f};
    ShadeRenderer->sortingLayer = engine::SortingLayer::Ground;
    Shade = engine::MakeRef(ShadeRenderer);
    auto* RingRenderer =
        engine::GameObject::Create("Ring", &gameObject())->AddComponent<engine::ShapeRenderer>();
    RingRenderer->shape = engine::ShapeRenderer::Shape::Ring;
    RingRenderer->color = {0.55f, 0.92f, 1, 0.85f};
    RingRenderer->outlineWidth = 0.05f;
    RingRenderer->outlineColor = {0.1f, 0.25f, 0.4f, 0.9f};
    RingRenderer->sortingLayer = engine::SortingLayer::Ground + 1;
    Ring = engine::MakeRef(RingRenderer);
    // Applies the size or the hidden state at once, without waiting for the next update.
    LateUpdate();
}

void SafeAreaVisual::LateUpdate() {
    const SafeArea* A = Area.Get();
    const bool bShown = A && A->IsActiveAndEnabled();
    const float R = bShown ? A->CurrentRadius() : 0.f;
    if (engine::ShapeRenderer* S = Shade.Get()) {
        S->SetEnabled(bShown);
        // The inner edge falls on R: a radius of 29 gives a band 91 thick. R + 1 keeps the
        // thickness positive for very large areas.
        S->radius = std::max(ShadeRadius, R + 1);
        S->thickness = S->radius - R;
    }
    if (engine::ShapeRenderer* S = Ring.Get()) {
        S->SetEnabled(bShown);
        S->radius = R + RingWidth * 0.5f;
        S->thickness = RingWidth;
    }
}

} // namespace Orb
