/*
 * Pairs clicks by a countdown: Click starts it at ClickDelay, Update runs it down, and a second
 * click counts only while time is left.
 */
#include "ui/ClickListener.h"

#include "engine/Engine.h"

namespace Lumo {

void DoubleClickListener::Update() {
    if (ClickDelayRemained > 0) {
        ClickDelayRemained -= engine().time().deltaTime;
    }
}

void DoubleClickListener::Click() {
    ++ClickCount;
    if (ClickCount > 1 && ClickDelayRemained > 0) {
        ClickDelayRemained = -1;
        ClickCount = 0;
        EventDoubleClick.Invoke();
        return;
    }
    ClickDelayRemained = ClickDelay;
}

} // namespace Lumo
