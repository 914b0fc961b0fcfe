#pragma once
// The lobby's row of loot box slots, one UILootBox per slot in slot order, redrawn on every change of
// the store and once a second for the time left. Taps: a new or ready box is acted on at once, an
// ordinary idle or opening box opens the box panel, a supply box that is not ready tells its time.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace Lumo {
class LootBoxController;
}

namespace Orb {

class UILootBox;
class UILobby;

class UILootBoxes : public engine::Component {
public:
    static constexpr int kSlotActionAmount = 100;

    engine::Ref<Lumo::LootBoxController> Controller;
    engine::Ref<Orb::UILobby> Lobby;
    std::vector<engine::Ref<UILootBox>> Slots;

    // Builds one view per slot of the game instance's controller (or the given one) and starts drawing.
    void BeginPlay(Lumo::LootBoxController* Boxes = nullptr);
    void Refresh();
    void OnSlotClick(int SlotNum);
    void OnAdClick(int SlotNum);
    // New boxes that arrived after a battle are set idle (their arrival animation plays on the view).
    void ShowArrivals();

private:
    engine::Routine RefreshEverySecond();
    engine::Connection update_;
    std::vector<engine::Connection> clicks_;
    bool bAdRunning = false;
};

} // namespace Orb
