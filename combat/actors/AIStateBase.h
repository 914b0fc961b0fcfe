#pragma once
// One of a bot's four steering states. The controller makes one of each and reuses them; the tree
// picks which one runs between decisions.

#include "engine/object/Ref.h"

#include <memory>

namespace Orb {

class AIController;
class AIBlackBoard;

class AIStateBase {
public:
    virtual ~AIStateBase() = default;

    engine::Ref<AIController> Controller;
    bool bActive = false;
    std::shared_ptr<AIBlackBoard> BB;
    bool bDone = false;

    // Overridable, in this order.
    virtual void BeginPlay(engine::Ref<AIController> ControllerToSet, std::shared_ptr<AIBlackBoard> Board);
    // Counts the blackboard's state lifetime down; the state is done once it runs out.
    virtual void Tick(float DeltaTime);
    // Once a second while current.
    virtual void Coroutine() {}
    virtual void EndPlay();
};

} // namespace Orb
