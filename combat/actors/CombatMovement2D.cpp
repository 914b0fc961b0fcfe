#include "combat/actors/CombatMovement2D.h"

#include "combat/actors/AIAgent.h"
#include "engine/object/GameObject.h"
#include "engine/physics/RaycastHit2D.h"

namespace Orb {

void CombatMovement2D::Move(engine::Vec2 /*Direction*/) {}
void CombatMovement2D::Impulse(engine::Vec2 Direction, float SpeedToSet, float Time) {
    ImpulseDirection = Direction;
    ImpulseSpeed = SpeedToSet;
    ImpulseRemainedTime = Time;
}
void CombatMovement2D::Track(engine::Ref<engine::GameObject> TrackMeToSet, float /*TrackTime*/) {
    TrackMe = TrackMeToSet;
}
void CombatMovement2D::InitAI(engine::Ref<AIAgent> MyAgent) {
    Agent = MyAgent;
    bAIControlled = static_cast<bool>(MyAgent);
}
void CombatMovement2D::Awake() {}
void CombatMovement2D::Update() {}
void CombatMovement2D::InternalMove(float /*DeltaTime*/) {}
void CombatMovement2D::InternalLook(float /*DeltaTime*/) {}
void CombatMovement2D::InternalImpulse(float /*DeltaTime*/) {}
void CombatMovement2D::InternalOffset(engine::Vec2 /*Dir*/, float /*Offset*/) {}
void CombatMovement2D::InternalObstacleAvoid(const engine::RaycastHit2D& /*Hit*/, float /*Offset*/) {}

} // namespace Orb
