#include "combat/modes/SafeArea.h"

#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

namespace Orb {

// Placeholder until the arena lands: the area does not shrink yet.
void SafeArea::BeginPlay() {
    ElapsedTime = 0;
}

float SafeArea::CurrentRadius() const {
    const engine::CircleCollider2D* Circle = MyCollider.Get();
    return Circle ? Circle->radius() * transform().LocalScale().x : 0.f;
}

} // namespace Orb
