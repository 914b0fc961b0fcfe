#pragma once
// Draws the safe area: a bright ring on its edge and a dark shade over everything outside it, both
// following the area's current radius (the area's own node scales, so they live on their own node to
// keep the ring's width steady).

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ShapeRenderer;
}

namespace Orb {

class SafeArea;

class SafeAreaVisual : public engine::Component {
public:
    engine::Ref<SafeArea> Area;
    engine::Ref<engine::ShapeRenderer> Ring;
    engine::Ref<engine::ShapeRenderer> Shade;
    float RingWidth = 0.3f;
    // Outer edge of the shade; reaches past the arena's corners.
    float ShadeRadius = 120;

    // Makes the ring and the shade as children of this object.
    void Make();

protected:
    void LateUpdate() override;
};

} // namespace Orb
