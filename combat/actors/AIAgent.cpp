/*
 * Caches the navigation agent found on its own object and, if present, records that agent's
 * starting radius.
 */
#include "combat/actors/AIAgent.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"

namespace Orb {

void AIAgent::Awake() {
    NMAgent = engine::MakeRef(gameObject().GetComponent<engine::NavMeshAgent>());
    if (NMAgent) {
        BaseRadius = NMAgent->radius();
    }
}

} // namespace Orb
