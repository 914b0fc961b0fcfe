#include "combat/actors/MoveAimArrows.h"

#include "combat/actors/CombatMovement2D.h"
#include "engine/render/ShapeRenderer.h"

namespace Orb {

void MoveAimArrows::BeginPlay(bool /*bAIControlled*/) {}
void MoveAimArrows::Update() {}

} // namespace Orb
