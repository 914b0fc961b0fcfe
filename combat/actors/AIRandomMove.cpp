/*
 * Sends the navigation agent to a random reachable point near its object on each tick of the
 * coroutine, which runs only while the component is enabled.
 */
#include "combat/actors/AIRandomMove.h"

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"

namespace Orb {

void AIRandomMove::OnEnable() {
    ToggleTickCoroutine(true);
}

void AIRandomMove::OnDisable() {
    ToggleTickCoroutine(false);
}

void AIRandomMove::TickRoutine() {
    engine::NavMeshAgent* NMAgent = Agent.Get();
    if (!NMAgent) {
        return;
    }
    const engine::Vec2 Offset = engine().random().InsideUnitCircle() * Radius;
    const engine::Vec3 Target = transform().Position() + engine::Vec3{Offset.x, Offset.y, 0};
    engine::NavMeshHit Hit;
    // A target off the mesh moves to a mesh point within 50 units; when there is none, the agent
    // keeps its previous destination.
    if (engine::NavMesh::Of(engine()).SamplePosition(Target, Hit, 50.f)) {
        NMAgent->SetDestination(Hit.position);
    }
}

} // namespace Orb
