#pragma once
// What the lobby shows of the player: name, resources and the active form with its level and stats,
// read from the profile, the inventory and the evolution rules.

#include <string>

namespace Orb {

struct LobbyProfile {
    std::string Name;
    int Soft = 0;
    int Hard = 0;
    int Rating = 0;
    std::string FormUID; // empty when no form could be found
    int FormLevel = 0;
    int Health = 0;
    int Damage = 0;

    // Reads the running game; without a user the static fallbacks of the game instance apply.
    static LobbyProfile Read();

    std::string NameLine() const { return Name; }
    std::string ResourcesLine() const;
    std::string FormLines() const;
};

} // namespace Orb
