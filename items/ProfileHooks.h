#pragma once
// What the profile and the inventory ask of the game above them, one set per engine. The game instance
// fills it in as it wakes (it owns the loot box slots, the whole-game save and the timers' clock);
// left empty, each hook answers as a world without a game instance does.
//
//   Orb::ProfileHooks::Of(engine).SaveGame = [] { ... };

#include "engine/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace Orb {

enum class ECombatMode : int32_t;

struct ProfileHooks {
    enum class EBoxOpen { OPENED, UNKNOWN_BOX, NO_CONTROLLER };

    // The slot a new box went to (-1 when none was free); none without loot box slots.
    std::function<std::optional<int>(const std::string& BoxUID)> AddBox;
    // Opens Amount of the configured box at once.
    std::function<EBoxOpen(const std::string& BoxUID, int Amount)> OpenBox;
    // Saves the user, the inventory, the boxes and the tasks in one transaction.
    std::function<void()> SaveGame;
    // Saves the loot box slots (part of the profile's save).
    std::function<void()> SaveBoxes;
    // The mode of the battle being played or chosen; QUICK_MATCH when empty.
    std::function<ECombatMode()> SelectedMode;
    // UTC now for the game's timers; the engine's clock when empty.
    std::function<engine::DateTime()> TimersNow;

    static ProfileHooks& Of(engine::Engine& Eng);
};

} // namespace Orb
