#pragma once
// One fighter's battle statistics; the user's record becomes the battle result's PlayerStats.

#include <optional>
#include <string>
#include <vector>

namespace Orb {

struct CombatPlayerStatistics {
    int PlayerUID = 0;
    int Kills = 0;
    int Place = 99; // 99 until a death sets it
    int Revives = 0;
    float Perfomance = 0;
    // In the order earned; none when nothing was earned.
    std::optional<std::vector<std::string>> Achievements;
};

} // namespace Orb
