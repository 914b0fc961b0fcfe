#include "combat/actors/VFXHeroSteps.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Orb {

void VFXHeroSteps::Update() {}

} // namespace Orb
