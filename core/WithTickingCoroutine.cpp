#include "core/WithTickingCoroutine.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace Lumo {

bool WithTickingCoroutine::HasTickRoutine() const {
    // A routine stopped by disabling the component counts as gone, so the tick can start again.
    return tickRoutine_ != 0 && IsRoutineRunning(tickRoutine_);
}

void WithTickingCoroutine::ToggleTickCoroutine(bool bRun) {
    if (bRun) {
        if (HasTickRoutine()) {
            engine::Log::Error("Coroutine is already running!", gameObject().Name());
            return;
        }
        bTickCoroutineIsRunning = true;
        tickRoutine_ = 0;
        const engine::RoutineId Id = StartRoutine(Tick(TickDeltaTimeInSec));
        // The routine may have ended inside its first step.
        if (bTickCoroutineIsRunning) {
            tickRoutine_ = Id;
        }
        return;
    }
    bTickCoroutineIsRunning = false;
    if (HasTickRoutine()) {
        StopRoutine(tickRoutine_);
    }
    tickRoutine_ = 0;
}

engine::Routine WithTickingCoroutine::Tick(double PeriodSec) {
    while (true) {
        if (!bTickCoroutineIsRunning) {
            tickRoutine_ = 0;
            co_return;
        }
        TickRoutine();
        co_await engine::WaitForSeconds(PeriodSec);
    }
}

} // namespace Lumo
