#pragma once
// Loot box stand-in: owns no slots yet. Its once-a-second tick runs while the lobby is loaded (so the
// switching is real) but has no timers to advance.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "items/Item.h"
#include "meta/FLootBox.h"

#include <string>
#include <vector>

namespace Lumo {

class LootBoxController : public engine::Component {
public:
    static constexpr const char* SaveFileKey = "LootBoxesKey";

    // The opened box, the amount opened and the reward.
    engine::Event<const FLootBox&, int, const std::vector<Item>&> EventOnLootBoxOpenReward;

    void BeginPlay();
    // Starts (true) or stops (false) the tick routine.
    void ToggleTickCoroutine(bool bNewTickFlag);
    bool IsTicking() const { return tick_ != 0; }
    // Ticks so far; nothing else happens on a tick yet.
    int TickCount() const { return ticks_; }
    void Save() {}
    // There are no slots yet: the box is not kept (-1).
    int AddBox(const std::string& BoxUID);
    // Opens a box at once; the reward draws do not exist yet, so the reward is empty.
    void OpenBox(const FLootBox& BoxToOpen, int Amount);

private:
    engine::Routine TickRoutine();
    engine::RoutineId tick_ = 0;
    int ticks_ = 0;
};

} // namespace Lumo
