#pragma once
// The career of `orb --simulate --data-dir`: between two battles the simulated player spends a while
// in the lobby as a sensible free player would, through the game's own rules: it opens the boxes
// that are ready and starts the next one, claims the rating road's prizes, the day's tasks and the task
// road's prizes, takes the strongest branch it owns and upgrades that branch's forms while it can pay; with
// every slot taken it opens the box nearest to ready with gems it can spare. It never pays real money and
// never writes a save record itself.

#include "core/SavedKeys.h"
#include "engine/time/DateTime.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class PrefsStore;
}

namespace app {

// What the player did in the lobby before a battle.
struct LobbyActions {
    int boxesOpened = 0; // ready ones and those opened with gems
    int boxesRushed = 0; // opened with gems to keep a slot free for the next box won
    int boxesStarted = 0;
    int prizesClaimed = 0; // of the rating road and the task road
    int tasksClaimed = 0;  // the day's completed tasks
    int upgrades = 0;
    int branch = 0; // the active branch the battle is played with
    bool branchSwitched = false;
};

// The player's holdings at one moment, for the battle lines.
struct CareerState {
    std::map<std::string, int> currencies; // every resource the inventory holds, by UID
    std::vector<std::string> formsOwned;   // grid order: branch by branch, row by row
    int formLevel = 1;                     // upgrade level of the form the battle starts with
    std::string league;                    // key of the rating road's league; empty without one
    int boxesInSlots = 0;
};

// The lobby visit: boxes, road prizes, branch, upgrades, in that order; saves once at the end.
// Needs a started game instance with its user and box slots (a lobby that took a press).
LobbyActions ActInLobby();

// What the user holds now; a default state without a game instance.
CareerState ReadCareerState();

// The clock a career keeps in its data folder between runs, so a second run goes on where the first
// stopped. The key is the lab's own, beside the game's records.
struct CareerClock {
    static constexpr const char* PrefsKey = Lumo::SavedKeys::SimulateCareerClock;
    // Where a career on a fresh folder starts.
    static engine::DateTime Start();
    // Longest gap between two battles the lab takes: a month of minutes.
    static constexpr int MaxGapMinutes = 60 * 24 * 31;

    // The time of the next battle: the saved time plus the gap, or Start() without a readable one.
    static engine::DateTime Next(engine::PrefsStore& prefs, int gapMinutes);
    static void Save(engine::PrefsStore& prefs, engine::DateTime at);
};

} // namespace app
