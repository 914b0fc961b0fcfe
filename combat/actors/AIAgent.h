#pragma once
// The bot's navigation agent holder, on its own object: the crowd moves it and the pawn follows.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class NavMeshAgent;
}

namespace Orb {

class AIAgent : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> NMAgent;
    // The agent's radius when it was created; the pawn's size scales it.
    float BaseRadius = 0.5f;

protected:
    void Awake() override;
};

} // namespace Orb
