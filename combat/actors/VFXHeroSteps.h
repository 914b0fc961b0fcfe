#pragma once
// Step dust under a fighter: follows its parent just behind it and turns its particles with it.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace Orb {

class VFXHeroSteps : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> PS;
    engine::Ref<engine::GameObject> ParentHero;

protected:
    void Update() override;
};

} // namespace Orb
