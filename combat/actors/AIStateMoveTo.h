#pragma once
// Walks the agent to the blackboard's target position and is done on arrival.

#include "combat/actors/AIStateBase.h"
#include "engine/core/Math.h"

namespace Orb {

class AIStateMoveTo : public AIStateBase {
public:
    // Zero while there is nowhere to go.
    engine::Vec3 CurrentMoveTo;
    float StopDistance = 0;
    float StopDistanceSqr = 0;

    void BeginPlay(engine::Ref<AIController> ControllerToSet, std::shared_ptr<AIBlackBoard> Board) override;
    void Tick(float DeltaTime) override;
    void Coroutine() override {}
    void EndPlay() override;
    // Where to go; zero for nowhere (ignored).
    virtual engine::Vec3 GetMoveToPos();
    virtual bool IsOnPoint() const;

    // Sends the agent to GetMoveToPos().
    void MoveTo();
};

} // namespace Orb
