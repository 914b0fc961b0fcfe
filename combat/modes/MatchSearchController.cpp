#include "combat/modes/MatchSearchController.h"

#include "engine/object/GameObject.h"

namespace Orb {

void MatchSearchController::Search(int maxPlayers, float searchTime) {
    if (searching_ != 0) {
        StopRoutine(searching_);
    }
    MaxPlayers = maxPlayers;
    RemainedSearchTime = searchTime;
    ShowLabel(true);
    searching_ = StartRoutine(SearchRoutine(searchTime));
}

void MatchSearchController::ShowLabel(bool bShow) {
    if (SearchLabel) {
        SearchLabel->SetActive(bShow);
    }
}

void MatchSearchController::Cancel() {
    if (searching_ == 0) {
        return;
    }
    StopRoutine(searching_);
    searching_ = 0;
    ShowLabel(false);
    EventOnSearchResult.Invoke(false);
}

engine::Routine MatchSearchController::SearchRoutine(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    RemainedSearchTime = 0;
    searching_ = 0;
    ShowLabel(false);
    EventOnSearchResult.Invoke(true);
}

} // namespace Orb
