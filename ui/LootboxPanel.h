#pragma once
// The box panel for one slot: the chest, its name, opening time and possible contents, and by state
// the actions: open (ready), open now for HARD (idle or opening), start (idle, locked at the opening
// limit) and the ad that speeds the opening up. Redrawn on every change and once a second.
// In shop mode it shows a box for sale instead: its price, a buy button for one and, when the player
// can pay for at least two, one for as many as they can pay for (five at most).

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "meta/FLootBox.h"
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

class UIChestDescription;

class LootboxPanel : public Lumo::Panel {
public:
    engine::Ref<engine::Image> BoxImage;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> OpenTime;
    engine::Ref<engine::Text> TimeLeft;
    engine::Ref<engine::Text> Locked;
    engine::Ref<UIChestDescription> Description;
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> HardButton;
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Button> AdButton;
    engine::Ref<engine::Button> CloseButton;
    // Shop mode.
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Text> BuyPrice;
    engine::Ref<engine::Image> BuyIcon;
    engine::Ref<engine::Button> BuyManyButton;
    engine::Ref<engine::Text> BuyManyText;

    // Called when the player cannot pay (the lobby shows its notice); the panel has closed.
    std::function<void()> OnNotEnoughHard;
    std::function<void()> OnNoAds;

    void Init(Lumo::LootBoxController& Boxes, int SlotNum);
    // Shop mode: BuyLootboxAction is called with the count bought at once (1, or the buy-many count);
    // the panel then closes.
    void InitForShop(const Lumo::FLootBox& Box, const Lumo::Item& Cost,
                     std::function<void(int)> BuyLootboxAction);
    bool IsShopMode() const { return bShop; }
    // Shop mode: how many boxes the buy-many button buys (0 while it is hidden).
    int BuyManyCount() const;
    void Refresh();
    int SlotNum() const { return slot_; }

    void OnOpenClick();
    void OnHardClick();
    void OnStartClick();
    void OnAdClick();
    void OnCloseClick();
    void OnBuyClick(int Count);

    static LootboxPanel* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    engine::Routine RefreshEverySecond();
    void ShowBox(const Lumo::FLootBox& Box);
    void BindButtons();
    void RefreshShop();

    engine::Ref<Lumo::LootBoxController> boxes_;
    int slot_ = -1;
    bool bAdRunning = false;
    bool bClosed = false;
    bool bShop = false;
    Lumo::Item cost_;
    std::function<void(int)> buy_;
    engine::Connection update_;
    std::vector<engine::Connection> clicks_;
};

} // namespace Orb
