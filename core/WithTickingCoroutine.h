#pragma once
// Base of components that do something every TickDeltaTimeInSec seconds: the first tick comes at
// once, the next ones one period apart, until the tick is switched off.

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace Lumo {

class WithTickingCoroutine : public engine::Component {
public:
    float TickDeltaTimeInSec = 1.0f;

    bool IsTicking() const { return bTickCoroutineIsRunning; }

protected:
    // A start while the tick runs logs "Coroutine is already running!" and changes nothing; the period
    // is read at the start.
    void ToggleTickCoroutine(bool bRun);
    virtual void TickRoutine() {}

    bool bTickCoroutineIsRunning = false;

private:
    engine::Routine Tick(double PeriodSec);
    bool HasTickRoutine() const;

    engine::RoutineId tickRoutine_ = 0;
};

} // namespace Lumo
