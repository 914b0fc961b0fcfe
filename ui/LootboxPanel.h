#pragma once
// The box panel for one slot: the chest, its name, opening time and possible contents, and by state
// the actions: open (ready), open now for HARD (idle or opening), start (idle, locked at the opening
// limit) and the ad that speeds the opening up. Redrawn on every change and once a second.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "ui/Panel.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Lumo {
class LootBoxController;
}

namespace Orb {

class LootboxPanel : public Lumo::Panel {
public:
    engine::Ref<engine::Image> BoxImage;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> OpenTime;
    engine::Ref<engine::Text> TimeLeft;
    engine::Ref<engine::Text> Locked;
    engine::Ref<engine::GameObject> Contents;
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> HardButton;
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Button> AdButton;
    engine::Ref<engine::Button> CloseButton;

    // Called when the player cannot pay (the lobby shows its notice); the panel has closed.
    std::function<void()> OnNotEnoughHard;
    std::function<void()> OnNoAds;

    void Init(Lumo::LootBoxController& Boxes, int SlotNum);
    void Refresh();
    int SlotNum() const { return slot_; }

    void OnOpenClick();
    void OnHardClick();
    void OnStartClick();
    void OnAdClick();
    void OnCloseClick();

    static LootboxPanel* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    engine::Routine RefreshEverySecond();

    engine::Ref<Lumo::LootBoxController> boxes_;
    int slot_ = -1;
    bool bAdRunning = false;
    bool bClosed = false;
    engine::Connection update_;
    std::vector<engine::Connection> clicks_;
};

} // namespace Orb
