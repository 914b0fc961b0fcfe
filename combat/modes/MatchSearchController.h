#pragma once
// Opponent search stand-in: no search panel or counter yet; the search simply succeeds once its time
// is over. Cancel ends it with a failure.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace Orb {

class MatchSearchController : public engine::Component {
public:
    // true = opponents found, false = cancelled.
    engine::Event<bool> EventOnSearchResult;

    // Shown while a search runs (the search panel's stand-in).
    engine::Ref<engine::GameObject> SearchLabel;
    int MaxPlayers = 0;
    float RemainedSearchTime = 0;

    void Search(int maxPlayers, float searchTime);
    void Cancel();
    bool IsSearching() const { return searching_ != 0; }

private:
    engine::Routine SearchRoutine(float seconds);
    void ShowLabel(bool bShow);
    engine::RoutineId searching_ = 0;
};

} // namespace Orb
