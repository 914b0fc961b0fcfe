/*
 * Checks progress ladders and the list of leagues and returns a text line for each problem found.
 * ValidateLeagues runs ValidateProgressConfig on each league that is present, then adds the rules
 * that span leagues: numbered keys, no repeated key, and bands that join end to start. A problem
 * does not stop the remaining checks, so one run reports as much as it can; only an empty league
 * list ends early.
 */
#include "meta/ProgressContentCheck.h"

#include "items/ItemTypes.h"

#include <array>

namespace Orb {

namespace {

bool IsKnownResource(const std::string& UID) {
    constexpr std::array<std::string_view, 4> Known{Lumo::ItemUID::SOFT, Lumo::ItemUID::HARD,
                                                    Lumo::ItemUID::RATING, Lumo::ItemUID::TASK_POINTS};
    for (auto K : Known) {
        if (UID == K) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> ValidateProgressConfig(const ProgressConfigSO& Config, const std::string& Name,
                                                const ProgressCheckOptions& Options) {
    std::vector<std::string> Problems;
    auto Problem = [&](const std::string& Text) { Problems.push_back(Name + " " + Text); };
    if (Options.bRequireKey && Config.Key.empty()) {
        Problem("has an empty Key, so it cannot be saved");
    }
    if (Config.Levels.size() < 2) {
        Problem("needs at least two levels, has " + std::to_string(Config.Levels.size()));
    }
    for (size_t i = 0; i < Config.Levels.size(); ++i) {
        const auto& Level = Config.Levels[i];
        const std::string At = "level " + std::to_string(i);
        if (Level.Required < 0) {
            Problem(At + " has a negative Required " + std::to_string(Level.Required));
        }
        // Equal thresholds are reported as well: with 0, 10, 10 an amount of 10 takes GetLevel to
        // level 2, and level 1 could never be returned.
        if (i > 0 && Level.Required <= Config.Levels[i - 1].Required) {
            Problem(At + " Required " + std::to_string(Level.Required) + " is not above the previous " +
                    std::to_string(Config.Levels[i - 1].Required));
        }
        if (!Level.Reward) {
            continue;
        }
        const auto& Prize = *Level.Reward;
        if (Prize.Type == Lumo::ItemType::Resource) {
            if (!IsKnownResource(Prize.UID)) {
                Problem(At + " prize is an unknown resource '" + Prize.UID + "'");
            }
        } else if (Prize.Type == Lumo::ItemType::LootBox) {
            // Without a list of boxes the UID goes unchecked, but the amount below is still
            // tested.
            if (Options.BoxUIDs && !Options.BoxUIDs->contains(Prize.UID)) {
                Problem(At + " prize is an unknown loot box '" + Prize.UID + "'");
            }
        } else {
            Problem(At + " prize has type '" + Prize.Type + "'; prizes are Resource or LootBox");
        }
        if (Prize.Amount <= 0) {
            Problem(At + " prize amount " + std::to_string(Prize.Amount) + " is not positive");
        }
    }
    return Problems;
}

std::vector<std::string> ValidateLeagues(const LeaguesConfigSO& Leagues,
                                         const std::set<std::string>* BoxUIDs) {
    std::vector<std::string> Problems;
    if (Leagues.Leagues.empty()) {
        Problems.push_back("has no leagues");
        return Problems;
    }
    std::set<std::string> Keys;
    const ProgressConfigSO* Previous = nullptr;
    for (size_t i = 0; i < Leagues.Leagues.size(); ++i) {
        const ProgressConfigSO* League = Leagues.Leagues[i].get();
        const std::string Name = "league " + std::to_string(i + 1) + (League ? " '" + League->Key + "'" : "");
        if (!League) {
            Problems.push_back(Name + " is missing");
            // A missing league leaves no end to compare with, so the start of the next one is not
            // checked; the i == 0 test below also spares it the demand to start at 0.
            Previous = nullptr;
            continue;
        }
        auto Road = ValidateProgressConfig(*League, Name, ProgressCheckOptions{true, BoxUIDs});
        Problems.insert(Problems.end(), Road.begin(), Road.end());
        const int Number = LeaguesConfigSO::GetLeagueNumber(League->Key);
        // The number in the key must match the position counted from 1, so the league at index 0
        // needs number 1.
        if (Number != static_cast<int>(i) + 1) {
            Problems.push_back(Name + " Key must be a " +
                               std::to_string(LeaguesConfigSO::LeagueKeyPrefixLength) +
                               "-character prefix and the league number " + std::to_string(i + 1));
        }
        // An empty key was already reported by the road check, so it is not reported again as a
        // repeat. insert().second is false when the set already holds the key.
        if (!League->Key.empty() && !Keys.insert(League->Key).second) {
            Problems.push_back(Name + " Key repeats an earlier league's (their saves would mix)");
        }
        // GetBounds gives (0, 0) for a league without levels, which would pass for a real start at
        // 0.
        if (!League->Levels.empty()) {
            const int Start = League->GetBounds().first;
            if (!Previous && i == 0 && Start != 0) {
                Problems.push_back(Name + " must start at 0, starts at " + std::to_string(Start));
            }
            // Neighbouring bands share their border value: after a league from 0 to 100 the next
            // must start at 100; 101 is reported as a gap and 90 as an overlap, both with this
            // line.
            if (Previous && !Previous->Levels.empty() && Start != Previous->GetBounds().second) {
                Problems.push_back(Name + " starts at " + std::to_string(Start) +
                                   " but the previous league ends at " +
                                   std::to_string(Previous->GetBounds().second));
            }
        }
        Previous = League;
    }
    return Problems;
}

} // namespace Orb
