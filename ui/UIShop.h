#pragma once
// The lobby's shop: the running offer and the ads-free offer at the top (from the sale controller),
// the daily deals, then the boxes, the HARD packs and the SOFT packs of the shop settings, each card
// paid with HARD, a rewarded ad ("shop_" + UID) or the store. The offer view opens the sales panel and
// hides itself when no offer runs; the ads-free view hides once the player is ad-free.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "meta/FLootBox.h"
#include "meta/SalesSO.h"
#include "ui/PopupPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class SaleController;
class UIDailyDeals;
class UIShopItem;
struct ShopItemData;

class UIShop : public Lumo::PopupPanel {
public:
    engine::Ref<engine::GameObject> Sales;
    engine::Ref<engine::GameObject> Boxes;
    engine::Ref<engine::GameObject> Hards;
    engine::Ref<engine::GameObject> Softs;
    engine::Ref<engine::GameObject> SaleView;
    engine::Ref<engine::Image> SaleIcon;
    engine::Ref<engine::Text> SaleTitle;
    engine::Ref<engine::Text> SaleTimer;
    engine::Ref<engine::Button> SaleButton;
    engine::Ref<engine::GameObject> AdsFreeView;
    engine::Ref<engine::Button> AdsFreeButton;
    engine::Ref<engine::Text> AdsFreePrice;
    engine::Ref<UIDailyDeals> DailyDeals;
    int SalesAmount = 0;

    // The lobby's answers: open the offer's panel, show a notice, show the reward pop-up.
    std::function<void(const Lumo::FSaleData&)> OnOpenSale;
    std::function<void()> OnNotEnoughResources;
    std::function<void()> OnNoAds;
    std::function<void(const std::vector<Lumo::Item>&)> OnReward;
    std::function<void(const Lumo::FLootBox&, const Lumo::Item&, std::function<void(int)>)> OnBoxInfo;

    // Builds the cards of the shop settings and follows the sale controller (may be none).
    void Preload(SaleController* SController);
    void OnSalesRecalculated(const std::vector<Lumo::FSaleData>& SalesList);
    void DisableAdsFree();
    const std::vector<engine::Ref<UIShopItem>>& Items() const { return items_; }
    // The parent a shop item goes under: boxes, HARD packs or SOFT packs.
    engine::GameObject* GetParent(const ShopItemData& Item);

    static UIShop* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;
    void OnCloseButtonClick() override { Close(); }
    void OnCloseFinish() override;

private:
    void Spawn(const ShopItemData& Item);
    void LayOutRow(engine::GameObject* Row);
    void OnAdsFreeClick();
    engine::Routine TickSaleTimer();

    engine::Ref<SaleController> sales_;
    Lumo::FSaleData shownSale_;
    std::vector<engine::Ref<UIShopItem>> items_;
    engine::Connection calculated_;
    std::vector<engine::Connection> clicks_;
    bool bAdsFreeWaiting = false;
};

} // namespace Orb
