#pragma once
// The weekly event's countdown on its button: the week's event ends at the coming Sunday 00:00 UTC,
// and while the button is shown its label reads "ENDS IN" and the time left, once a second. On a
// Sunday the week's end is today's midnight, already past, and no countdown is shown.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"

#include <optional>
#include <string>

namespace engine {
class Text;
}

namespace Orb {

class UIEventsButton : public engine::Component {
public:
    engine::Ref<engine::Text> Label;

    // The week's end seen at UtcNow: today's date plus (7 - day of week) mod 7 days, at 00:00.
    static engine::DateTime WeekEnd(engine::DateTime UtcNow);
    // What the label shows at UtcNow for an end; none when the end is not in the future.
    static std::optional<std::string> CountdownText(engine::DateTime End, engine::DateTime UtcNow);

    // Redraws the label from the engine's clock (hidden when there is nothing to count down).
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Tick();
    engine::DateTime end_;
    bool bCounting = false;
};

} // namespace Orb
