#pragma once
// The lobby's offer button (an entry of the side column): the current offer's picture, its time left
// and one dot per active offer; with two or more it moves on every 4 s, and a tap opens the offer's
// panel. Hidden while no offer is active. After the first calculation it may pop the offer's panel up
// by itself, at most once per the configuration's cool-down ("LastSalePopupShown"), or the ads-free
// sale once enough interstitials were dismissed.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "meta/SalesSO.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class SaleController;

class UISalesButton : public engine::Component {
public:
    static constexpr float CycleSeconds = 4;

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::GameObject> TimerBack;
    engine::Ref<engine::GameObject> Dots;
    // Opens the offer's panel (the lobby's OpenSalesPanel).
    std::function<void(const Lumo::FSaleData&, double SecondsLeft, int ActiveSales)> OpenSale;
    // Whether the lobby is idle (shown, no match search), for the pop-up.
    std::function<bool()> IsLobbyIdle;

    void Init(SaleController& Sales);
    void Step(int Direction);
    void OnClick();
    // The pop-up pacing; true when it opened a panel.
    bool ShowPopUpIfNeeded();
    const Lumo::FSaleData* Current() const;

    static constexpr const char* IconPrefix = "art/SalesIcons/T_SALE_";
    // The ads-free look for the ads-free sale, else the offer's own picture.
    static std::string SaleSprite(const Lumo::FSaleData& Sale);
    // Adds the button to a column of entries (the lobby's side column) and returns it.
    static UISalesButton* Attach(engine::GameObject& Entry);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnCalculated(const std::vector<Lumo::FSaleData>& List);
    void Draw();
    engine::Routine Tick();
    engine::Routine PopUpLater();

    engine::Ref<SaleController> sales_;
    size_t index_ = 0;
    bool bFirst = true;
    float sinceCycle_ = 0;
    engine::Connection calculated_;
};

} // namespace Orb
