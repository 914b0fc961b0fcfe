#pragma once
// The supply point's offer of a heal or a skill pick: for a rewarded ad ("supply_point_heal" /
// "supply_point_skill") or for HARD. A payment the inventory refuses takes nothing and opens the small
// shop; the offer takes touches again when the shop closes. Every show ends in one callback
// (success, heal) when the panel closes.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "ui/PopupPanel.h"
#include "ui/UISmallShopPanel.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace Orb {

class SupplyPointInfoPanel : public Lumo::PopupPanel {
public:
    using ClosedCallback = std::function<void(bool /*bSuccess*/, bool /*bHeal*/)>;
    static constexpr const char* AdPlacementPrefix = "supply_point_";

    engine::Ref<engine::CanvasGroup> CGroup;
    engine::Ref<engine::Button> AdButton;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> CloseB;
    // The heal's or the training's picture.
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> HardCostView;
    engine::Ref<engine::Text> OwnedHardLabel;
    ClosedCallback OnPanelClosedCallback;
    Lumo::Item HardCost;
    bool bHeal = false;
    // The battle's small shop, opened when a payment is refused.
    SmallShopOpener OpenSmallShop;

    void ShowHeals(ClosedCallback Callback, const Lumo::Item& Cost);
    void ShowSkills(int SkillsLeft, ClosedCallback Callback, const Lumo::Item& Cost, bool bMoreSkills);
    bool IsOffering() const { return bOffering; }
    bool IsShopOpen() const { return bShopOpen; }

    void OnCloseClick();
    void OnAdClick();
    void OnBuyClick();

    static SupplyPointInfoPanel* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;
    void OnCloseButtonClick() override { OnCloseClick(); }

private:
    void Open(ClosedCallback Callback, const Lumo::Item& Cost, const char* TitleSid,
              const char* DescriptionSid);
    void Finish(bool bSuccess);
    void SetInteractable(bool bOn);
    void RefreshOwned();

    bool bOffering = false;
    bool bShopOpen = false;
    std::vector<engine::Connection> clicks_;
    engine::Connection resChanged_;
};

} // namespace Orb
