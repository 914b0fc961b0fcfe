#include "meta/LootBoxController.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace Lumo {

void LootBoxController::BeginPlay() {}

int LootBoxController::AddBox(const std::string& /*BoxUID*/) {
    return -1;
}

void LootBoxController::OpenBox(const FLootBox& BoxToOpen, int Amount) {
    EventOnLootBoxOpenReward.Invoke(BoxToOpen, Amount, {});
}

void LootBoxController::ToggleTickCoroutine(bool bNewTickFlag) {
    if (bNewTickFlag) {
        if (tick_ != 0 && IsRoutineRunning(tick_)) {
            engine::Log::Warning("Tick Coroutine is already running!", gameObject().Name());
            return;
        }
        tick_ = StartRoutine(TickRoutine());
        return;
    }
    if (tick_ == 0 || !IsRoutineRunning(tick_)) {
        tick_ = 0;
        engine::Log::Warning("Unable to stop coroutine: Tick Coroutine is not running!", gameObject().Name());
        return;
    }
    StopRoutine(tick_);
    tick_ = 0;
}

engine::Routine LootBoxController::TickRoutine() {
    while (gameObject().ActiveInHierarchy()) {
        co_await engine::WaitForSeconds(1.0);
        ++ticks_;
    }
    tick_ = 0;
}

} // namespace Lumo
