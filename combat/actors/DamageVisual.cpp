#include "combat/actors/DamageVisual.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace Orb {

void DamageVisual::Show(float /*Delta*/, int /*Index*/) {}
void DamageVisual::OnDisable() {}
void DamageVisual::ShowDamage(float /*Delta*/, int /*Index*/) {}
void DamageVisual::ShowInc(float /*Delta*/) {}

} // namespace Orb
