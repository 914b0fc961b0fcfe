/*
 * Drives the battle clock as a coroutine and handles the overlay and the settings button;
 * TimerTime is both the count and the routine's stop signal.
 */
#include "ui/CombatUI.h"

#include "combat/modes/CombatGameMode.h"
#include "core/TimerFormat.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/SettingsPanel.h"

namespace Orb {

namespace {
constexpr float kTimerStepSec = 1.f;
} // namespace

void CombatUI::OnCombatInitComplete() {
    TimerTime = 0;
    // An earlier routine is stopped first; two at once would both raise TimerTime and double the
    // clock's speed.
    if (TimerRoutineId != 0) {
        StopRoutine(TimerRoutineId);
    }
    TimerRoutineId = StartRoutine(TimerRoutine());
    if (CombatGameMode::Exist()) {
        UpdateStatsCorner(CombatGameMode::I()->CState);
    }
}

engine::Routine CombatUI::TimerRoutine() {
    // A negative time stops the clock (the end screen sets it so).
    while (TimerTime >= 0) {
        if (engine::Text* Label = TimerText.Get()) {
            Label->text = Lumo::TimerFormat::TimeWithoutLocale(TimerTime);
        }
        // Counted before the wait, so a negative value set meanwhile meets the loop test
        // unchanged; adding 1 after the wait would turn -1 into 0 and keep the clock running.
        TimerTime += 1;
        co_await engine::WaitForSeconds(kTimerStepSec);
    }
    TimerRoutineId = 0;
}

void CombatUI::ShowCombatUI() {
    if (engine::CanvasGroup* Group = OverlayGroup.Get()) {
        Group->gameObject().SetActive(true);
        Group->alpha = 1;
        Group->interactable = true;
        Group->blocksRaycasts = true;
    }
}

void CombatUI::OnMenuClick() {
    if (SettingsPanel* Settings = SettingsPanelRef.Get()) {
        Settings->Show();
    }
}

} // namespace Orb
