#pragma once
// Wanders: every tick sends its navigation agent to a random point of the mesh near where it is.
// Without an agent it does nothing (orbs carry one unused).

#include "core/WithTickingCoroutine.h"
#include "engine/object/Ref.h"

namespace engine {
class NavMeshAgent;
}

namespace Orb {

class AIRandomMove : public Lumo::WithTickingCoroutine {
public:
    engine::Ref<engine::NavMeshAgent> Agent;
    float Radius = 5;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void TickRoutine() override;
};

} // namespace Orb
