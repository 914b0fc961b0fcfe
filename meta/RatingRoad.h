#pragma once
// The user's rating road: the progress road of the league that holds the RATING amount, switched to
// the next league when the rating leaves the band upwards. The user profile owns the road and calls
// these on load and on every change of the RATING item.

#include "meta/AProgress.h"
#include "meta/LeaguesConfigSO.h"

#include <memory>

namespace Orb {

struct RatingRoad {
    // The road for a rating at start-up with its saved counters loaded; none without leagues or a league
    // for the rating. A rating past the top league's end keeps the top league. The saved amount follows
    // the rating (the RATING item is the truth); saved claims and a higher saved level are kept.
    static std::unique_ptr<AProgress> Create(const LeaguesConfigSO* Leagues, int Rating);

    // Reports Delta to the road, then moves it to the league of NewRating once the rating passed the
    // last level of the current league: the new road starts at NewRating with nothing claimed. Beyond
    // the top league the road and its claims stay. Without a road (no league at load) nothing happens.
    // Returns true when Road was replaced.
    static bool OnRatingChanged(std::unique_ptr<AProgress>& Road, const LeaguesConfigSO* Leagues,
                                int NewRating, int Delta);
};

} // namespace Orb
