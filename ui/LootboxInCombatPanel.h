#pragma once
// The box won in a battle, offered on the end screen: open it now for a rewarded ad or for HARD, or
// later from its slot. When every slot was full it can only be opened now or lost. The caller hears
// once, on close, whether the box was opened.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "meta/FLootBox.h"
#include "ui/Panel.h"
#include "ui/UISmallShopPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class LootboxInCombatPanel : public Lumo::Panel {
public:
    static constexpr const char* AdPlacement = "combat_lootbox";
    static constexpr float LaterDelay = 2.f;
    static constexpr float LaterFade = 0.3f;

    float HardCostCoeff = 1.f;
    engine::Ref<engine::Image> BoxImage;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> OpenTime;
    engine::Ref<engine::Text> FullNotice;
    engine::Ref<engine::Text> HardOwned;
    engine::Ref<engine::Text> NoAdsText;
    engine::Ref<engine::Button> AdButton;
    engine::Ref<engine::Button> HardButton;
    engine::Ref<engine::Button> LaterButton;
    engine::Ref<engine::CanvasGroup> LaterGroup;

    // The battle's small shop, opened when HARD is short; the panel is usable again once it closed.
    SmallShopOpener OpenSmallShop;

    // BoxUID: the won box; SlotNum: the slot it went to, -1 when all were full.
    void Init(const std::string& BoxUID, int SlotNum, std::function<void(bool bOpened)> OnClose);
    int Price() const { return price_; }
    bool HasSlot() const { return slot_ >= 0; }
    bool IsShopOpen() const { return bShopOpen; }
    // The reward of the opening, once opened.
    const std::vector<Lumo::Item>& Reward() const { return reward_; }

    void OnAdClick();
    void OnHardClick();
    void OnLaterClick();

    static LootboxInCombatPanel* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    void OpenNow();
    void Finish(bool bOpened);
    void RefreshHard();
    void OnSmallShopClosed();
    engine::Routine ShowLaterAfterDelay();

    Lumo::FLootBox box_;
    int slot_ = -1;
    int price_ = 0;
    bool bBusy = false;
    bool bShopOpen = false;
    bool bDone = false;
    std::vector<Lumo::Item> reward_;
    std::function<void(bool)> onClose_;
    engine::Connection resChanged_;
    std::vector<engine::Connection> clicks_;
};

} // namespace Orb
