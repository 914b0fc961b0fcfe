#pragma once
// The simulated opponent search in the lobby: a counter of "found" players climbs towards the match
// size in random steps (and now and then drops) until the search time is over; then the search
// reports success. Cancel ends it with a failure. All draws come from the engine's generator and all
// waits are scene time, so a seed replays the same search.

#include "core/ConfigJson.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Orb {

class UIMatchSearch;

class MatchSearchController : public engine::Component {
public:
    static constexpr float MinStepWait = 0.25f;
    static constexpr float MaxStepWait = 1.5f;

    // true = opponents found, false = cancelled.
    engine::Event<bool> EventOnSearchResult;

    engine::Ref<UIMatchSearch> SearchUI;
    // x = players found so far, y = players needed.
    Vector2Int BattlersCounter;
    // Seconds left; decreases by the frame time every frame while searching.
    float RemainedSearchTime = 0;

    void Search(int MaxPlayers, float SearchTime);
    void Cancel();
    bool IsSearching() const { return searching_ != 0; }

    // The counter's change for one step: mostly up by at most 15 % of the match size, sometimes down.
    static int BattlersDelta(int Current, int Max, engine::Random& Rng);

protected:
    void Update() override;
    void Start() override;

private:
    engine::Routine SearchRoutine();
    void UpdateUI(int Delta);
    engine::RoutineId searching_ = 0;
    engine::Connection cancelClick_;
};

} // namespace Orb
