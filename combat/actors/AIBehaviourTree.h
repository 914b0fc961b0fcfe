#pragma once
// A bot's decision: from the blackboard, which state to run until the next decision (and where to).

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Orb {

class AIController;

class AIBehaviourTree : public engine::Component {
public:
    enum class EAIState : int { NONE = 0, IDLE = 1, MOVE_TO = 2, KEEP_DISTANCE = 3, RUN_AWAY = 4 };

    float CriticalHPPercent = 0.35f;
    // 25 units.
    float MaxSqrDistanceToPlayer = 625;
    // Chance that a badly hurt bot fights on instead of running.
    float BerserkChance = 0.5f;
    engine::Ref<AIController> AIC;

    // Fills the controller's blackboard's targets and distances for the state it returns.
    EAIState UpdateState();

private:
    EAIState NormalBranch();
    EAIState CriticalBranch();
    EAIState MoveSomewhere();
    float DrawKeepDistance();
};

} // namespace Orb
