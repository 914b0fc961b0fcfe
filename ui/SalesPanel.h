#pragma once
// The offer's full screen: its title, what it grants (currencies, boxes with their names, the ads-free
// picture), its time left ("SID_FOREVER" for the ads-free sale), the advertised discount with the old
// price crossed out, arrows through the active offers, and the price button: the in-game cost or the
// store's price. A cost the player cannot pay closes the panel and the lobby opens the shop.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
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

class SalesPanel : public Lumo::PopupPanel {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Text> ProfitText;
    engine::Ref<engine::GameObject> ProfitBadge;
    engine::Ref<engine::Text> OldPriceText;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Image> PriceIcon;
    engine::Ref<engine::Text> StatusText;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> LeftArrow;
    engine::Ref<engine::Button> RightArrow;
    engine::Ref<engine::GameObject> Contents;

    // The lobby opens the shop (the cost could not be paid); the panel has closed.
    std::function<void()> OnNotEnoughResources;
    // A bought offer's content, for the reward pop-up.
    std::function<void(const std::vector<Lumo::Item>&)> OnBought;

    void Init(SaleController& Sales, const Lumo::FSaleData& Sale);
    const Lumo::FSaleData& Shown() const { return sale_; }
    void StepOffer(int Direction);
    void OnBuyClick();

    static SalesPanel* Build(engine::GameObject* Parent);
    // The old price a discount advertises: (Profit / 100 + 1) x Price, rounded to even.
    static int OldPrice(int Price, int Profit);

protected:
    void OnDestroy() override;
    void OnCloseFinish() override;

private:
    void Draw();
    void DrawTimer();
    engine::Routine TickTimer();

    engine::Ref<SaleController> sales_;
    Lumo::FSaleData sale_;
    bool bWaitingStore = false;
    std::vector<engine::Connection> clicks_;
    engine::Connection calculated_;
};

} // namespace Orb
