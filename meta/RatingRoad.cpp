#include "meta/RatingRoad.h"

#include <algorithm>

namespace Orb {

namespace {

// A save written before the rating moved (or none at all, in a league entered on load) must not show
// another amount than the rating.
void FollowRating(AProgress& Road, int Rating) {
    if (Road.CurrentAmount == Rating) {
        return;
    }
    const int SavedLevel = Road.CurrentLevel;
    const int SavedClaimed = Road.ClaimedReward;
    Road.Init(Rating);
    Road.ClaimedReward = SavedClaimed;
    // Levels never go down.
    if (SavedLevel > Road.CurrentLevel && SavedLevel < Road.LevelsCount()) {
        const auto& Levels = Road.Config->Levels;
        const auto Index = static_cast<size_t>(SavedLevel);
        Road.CurrentLevel = SavedLevel;
        Road.CurrentInterval.Amount = Levels[Index].Required;
        Road.CurrentInterval.MaxAmount =
            Index + 1 < Levels.size() ? Levels[Index + 1].Required : ProgressConfigSO::NoNextRequired;
    }
}

} // namespace

std::unique_ptr<AProgress> RatingRoad::Create(const LeaguesConfigSO* Leagues, int Rating) {
    if (!Leagues) {
        return nullptr;
    }
    auto League = Leagues->GetLeagueOrTop(Rating);
    if (!League) {
        return nullptr;
    }
    auto Road = std::make_unique<AProgress>(std::move(League));
    Road->Init(Rating);
    Road->Load();
    FollowRating(*Road, Rating);
    return Road;
}

bool RatingRoad::OnRatingChanged(std::unique_ptr<AProgress>& Road, const LeaguesConfigSO* Leagues,
                                 int NewRating, int Delta) {
    if (!Road) {
        return false; // no league fitted at load: there is no road to report to
    }
    Road->ReportProgress(Delta);
    if (!Leagues || !Road->Config || Road->Config->Levels.empty() ||
        Road->Config->Levels.back().Required >= Road->CurrentAmount) {
        return false;
    }
    auto League = Leagues->GetLeague(NewRating);
    if (!League || League == Road->Config) {
        return false;
    }
    auto Next = std::make_unique<AProgress>(std::move(League));
    Next->Init(NewRating);
    Next->ClaimedReward = -1;
    Road = std::move(Next);
    return true;
}

} // namespace Orb
