#pragma once
// A label counting whole seconds down (Time, Time - 1, ..., 1), one value a second with a scale punch,
// and staying on "1" at the end.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

namespace Lumo {

class TimerLabel : public engine::Component {
public:
    engine::Ref<engine::Text> TText;
    int TimeLeftSec = 0;
    engine::Vec3 PunchScale{0.3f, 0.3f, 0.3f};

    // Shows Time and counts down; while a countdown runs it only restarts from Time.
    void BeginPlay(int Time);
    bool IsCounting() const;

protected:
    void OnDisable() override;

private:
    engine::Routine Countdown();
    void Show(int Value);

    engine::RoutineId routine_ = 0;
};

} // namespace Lumo
