#pragma once
// Keeps colliders of one object tree from touching each other: when it is created, every pair of
// IgnoreUs stops colliding and triggering.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class Collider2D;
}

namespace Lumo {

class IgnoreCollisions2D : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider2D>> IgnoreUs;

    // Switches off every pair now (for colliders listed after creation).
    void Apply();

protected:
    void Awake() override { Apply(); }
};

} // namespace Lumo
