#pragma once
// The shop's daily deals: form cards drawn from the daily-deals gacha (box "ADS"), each given for a
// rewarded ad ("shop_buy_form"). The draws are seeded by the UTC day, so the deals stay the same all
// day and change at UTC midnight (also while the shop is open); a clock moved back or forward simply
// shows that day's deals, and nothing about them is saved. A card whose ad was watched shows a fresh
// draw.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Orb {

class UIDailyDeals : public engine::Component {
public:
    static constexpr const char* AdPlacement = "shop_buy_form";
    static constexpr const char* AdsBox = "ADS";
    static constexpr int CardCount = 3;

    engine::Ref<engine::Text> Countdown;
    std::vector<engine::Ref<engine::GameObject>> Cards;
    std::function<void()> OnNoAds;
    std::function<void(const std::vector<Lumo::Item>&)> OnReward;

    void Begin();
    void OnCardClick(int Index);
    const std::vector<Lumo::Item>& Deals() const { return deals_; }
    // The deal of card Index on the UTC day Day after Refreshes watched ads; none without a gacha box.
    static std::optional<Lumo::Item> Draw(int64_t Day, int Index, int Refreshes);
    static int64_t UtcDay(engine::Engine& Eng);

    static UIDailyDeals* Build(engine::GameObject* Parent);

private:
    void DrawAll();
    void DrawCard(int Index);
    engine::Routine Tick();

    int64_t day_ = 0;
    std::vector<Lumo::Item> deals_;
    std::vector<int> refreshes_;
    std::vector<bool> busy_;
    std::vector<engine::Connection> clicks_;
};

} // namespace Orb
