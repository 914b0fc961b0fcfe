#include "combat/actors/VFXHeroSteps.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Orb {

void VFXHeroSteps::Update() {
    if (!ParentHero) {
        return;
    }
    const engine::Vec3 Pos = ParentHero->transform().Position();
    transform().SetPosition({Pos.x, Pos.y, Pos.z - 0.1f});
    if (PS) {
        // Counter to the parent's turn (the engine's particles take degrees).
        PS->startRotation = {-ParentHero->transform().WorldRotationZ()};
    }
}

} // namespace Orb
