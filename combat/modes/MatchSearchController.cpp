/*
 * Runs the pretend search as a coroutine that moves BattlersCounter and passes each change to the
 * panel, while Update counts the time down. Search restarts a running search without reporting a
 * result; Cancel and the end of the routine both clear searching_ before they raise the event, so
 * a listener can start a new search at once.
 */
#include "combat/modes/MatchSearchController.h"

#include "combat/modes/UIMatchSearch.h"
#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace Orb {

void MatchSearchController::Start() {
    if (SearchUI && SearchUI->CancelButton) {
        cancelClick_ = SearchUI->CancelButton->onClick.Add([this] { Cancel(); });
    }
}

void MatchSearchController::Search(int MaxPlayers, float SearchTime) {
    if (searching_ != 0) {
        StopRoutine(searching_);
        searching_ = 0;
    }
    if (SearchUI) {
        SearchUI->Show();
    }
    // At least one place is needed: SearchRoutine clamps to 0..y - 1, and std::clamp requires the
    // upper bound not to lie below the lower.
    BattlersCounter = {0, std::max(1, MaxPlayers)};
    RemainedSearchTime = SearchTime;
    searching_ = StartRoutine(SearchRoutine());
}

void MatchSearchController::Cancel() {
    if (searching_ == 0) {
        return;
    }
    StopRoutine(searching_);
    searching_ = 0;
    if (SearchUI) {
        SearchUI->Hide();
    }
    EventOnSearchResult.Invoke(false);
}

void MatchSearchController::Update() {
    if (searching_ != 0) {
        RemainedSearchTime -= engine().time().deltaTime;
    }
}

// With 12 of 30 found, Lo is ceil(-1.2) = -1 and Hi is ceil(4.5) = 5, so a draw of 9 is cut to 5
// while a draw of -1 takes one player away.
int MatchSearchController::BattlersDelta(int Current, int Max, engine::Random& Rng) {
    const int Lo = engine::math::CeilToInt(-0.1 * Current);
    const int R = Rng.Range(Lo, Max - Current);
    const int Hi = engine::math::CeilToInt(0.15 * Max);
    return R < Lo ? Lo : std::min(R, Hi);
}

void MatchSearchController::UpdateUI(int Delta) {
    if (SearchUI) {
        SearchUI->UpdateBattlersCount(BattlersCounter.x, BattlersCounter.y, Delta);
    }
}

engine::Routine MatchSearchController::SearchRoutine() {
    engine::Random& Rng = engine().random();
    BattlersCounter.x = Rng.Range(0, BattlersCounter.y / 3);
    UpdateUI(BattlersCounter.x);
    co_await engine::WaitForSeconds(Rng.Range(MinStepWait, MaxStepWait));
    while (RemainedSearchTime > 0) {
        const int Delta = BattlersDelta(BattlersCounter.x, BattlersCounter.y, Rng);
        // Stops one short of full, so that the last place is filled after the time has run out.
        const int Next = std::clamp(BattlersCounter.x + Delta, 0, BattlersCounter.y - 1);
        if (Next != BattlersCounter.x) {
            const int Applied = Next - BattlersCounter.x;
            BattlersCounter.x = Next;
            UpdateUI(Applied);
        }
        co_await engine::WaitForSeconds(Rng.Range(MinStepWait, MaxStepWait));
    }
    if (BattlersCounter.x != BattlersCounter.y) {
        const int Old = BattlersCounter.x;
        BattlersCounter.x = BattlersCounter.y;
        UpdateUI(BattlersCounter.y - Old);
    }
    // The panel stays up with the full count until the cover hides the lobby.
    searching_ = 0;
    EventOnSearchResult.Invoke(true);
}

} // namespace Orb
