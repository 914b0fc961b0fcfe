/*
 * Ties a steering state to its controller and blackboard and ends it when the lifetime held there
 * runs out.
 */
#include "combat/actors/AIStateBase.h"

#include "combat/actors/AIBlackBoard.h"
#include "combat/actors/AIController.h"

namespace Orb {

void AIStateBase::BeginPlay(engine::Ref<AIController> ControllerToSet, std::shared_ptr<AIBlackBoard> Board) {
    Controller = ControllerToSet;
    BB = std::move(Board);
    // States are reused, so the flag left by the last run must be cleared.
    bDone = false;
    bActive = true;
}

void AIStateBase::Tick(float DeltaTime) {
    // A lifetime that starts at zero or below sets no time limit.
    if (!BB || BB->CurrentStatelifetime <= 0) {
        return;
    }
    BB->CurrentStatelifetime -= DeltaTime;
    if (BB->CurrentStatelifetime < 0) {
        bDone = true;
    }
}

void AIStateBase::EndPlay() {
    bActive = false;
    bDone = true;
}

} // namespace Orb
