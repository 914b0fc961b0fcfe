/*
 * Counts down to the end of the week on a label: OnEnable fixes the end and starts a once-a-second
 * routine, which redraws the label until that moment has passed.
 */
#include "ui/UIEventsButton.h"

#include "core/TimerFormat.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/UiText.h"

namespace Orb {

engine::DateTime UIEventsButton::WeekEnd(engine::DateTime UtcNow) {
    // A Wednesday (3) gives (7 - 3) % 7 = 4 days; the outer % 7 turns a Sunday's 7 into 0.
    return UtcNow.Date().AddDays((7 - UtcNow.DayOfWeek()) % 7);
}

std::optional<std::string> UIEventsButton::CountdownText(engine::DateTime End, engine::DateTime UtcNow) {
    if (End <= UtcNow) {
        return std::nullopt;
    }
    const double Left = static_cast<double>((End - UtcNow).us) / 1e6;
    return Lumo::LocalizedOr("SID_ENDS_IN", "ENDS IN") + " " + Lumo::TimerFormat::ShortTime(Left);
}

void UIEventsButton::Refresh() {
    const std::optional<std::string> Text = CountdownText(end_, engine().clock().UtcNow());
    if (Label) {
        Label->gameObject().SetActive(Text.has_value());
        Label->text = Text.value_or("");
    }
}

void UIEventsButton::OnEnable() {
    // Started (or shown again): this week's end.
    end_ = WeekEnd(engine().clock().UtcNow());
    Refresh();
    if (!bCounting && end_ > engine().clock().UtcNow()) {
        bCounting = true;
        StartRoutine(Tick());
    }
}

void UIEventsButton::OnDisable() {
    StopAllRoutines();
    // The stopped routine never reaches its own reset, and with the flag left set the next
    // OnEnable would start no countdown.
    bCounting = false;
}

engine::Routine UIEventsButton::Tick() {
    while (end_ > engine().clock().UtcNow()) {
        co_await engine::WaitForSecondsRealtime(1.0);
        // Redrawing after the wait lets the last pass hide the label before the loop ends.
        Refresh();
    }
    bCounting = false;
}

} // namespace Orb
