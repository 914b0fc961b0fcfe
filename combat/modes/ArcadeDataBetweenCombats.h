#pragma once
// The player's pawn state carried from one arcade stage to the next within a run; kept on the user,
// never saved. A placeholder record: the arcade feature fills in how it is taken and applied.

#include <string>
#include <vector>

namespace Orb {

struct ArcadeDataBetweenCombats {
    // Skill UIDs, each repeated as many times as the pawn owned it.
    std::vector<std::string> SelectedSkills;
    int CurrentLevel = 0;
    // Experience within the level.
    int XPAmount = 0;
    // Skill picks not yet taken.
    int UnselectedSkills = 0;
    // Health fraction.
    float HPPercent = 0;

    bool IsValid() const { return HPPercent > 0; }
};

} // namespace Orb
