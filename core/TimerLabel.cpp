/*
 * Runs the countdown as a routine that reads TimeLeftSec afresh on each turn, so BeginPlay can
 * restart it by writing that field. The handle in routine_ stands for a live countdown and is
 * cleared when it ends or the component is disabled.
 */
#include "core/TimerLabel.h"

#include "engine/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"

#include <string>

namespace Lumo {

void TimerLabel::Show(int Value) {
    if (engine::Text* Label = TText.Get()) {
        Label->text = std::to_string(Value);
    }
}

bool TimerLabel::IsCounting() const {
    return routine_ != 0 && IsRoutineRunning(routine_);
}

void TimerLabel::BeginPlay(int Time) {
    TimeLeftSec = Time;
    Show(Time);
    if (IsCounting()) {
        return;
    }
    routine_ = 0;
    const engine::RoutineId Id = StartRoutine(Countdown());
    // A Time of zero or less ends the routine inside StartRoutine, and an inactive component
    // starts none; the handle is kept just for a routine that is still waiting.
    if (IsRoutineRunning(Id)) {
        routine_ = Id;
    }
}

void TimerLabel::OnDisable() {
    // Disabling stops the routine; the handle goes with it.
    routine_ = 0;
}

engine::Routine TimerLabel::Countdown() {
    while (TimeLeftSec > 0) {
        Show(TimeLeftSec);
        // A run without a tween runner (headless tools) simply shows the numbers.
        engine::Text* Label = TText.Get();
        if (Label && engine().GetSystem<engine::TweenRunner>()) {
            engine::tween::PunchScale(Label->transform(), PunchScale, 0.5f, 10, 1.f);
        }
        co_await engine::WaitForSeconds(1.0);
        --TimeLeftSec;
    }
    routine_ = 0;
}

} // namespace Lumo
