#include "combat/actors/ApplyEffectTrigger.h"

#include "engine/physics/Collider2D.h"

namespace Orb {

void ApplyEffectTrigger::OnTriggerEnter2D(engine::Collider2D& /*other*/) {}

} // namespace Orb
