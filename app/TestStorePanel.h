#pragma once
// The test store's confirmation panel: marked as a test store that takes no money, the product and its
// price, and buy and cancel. Built from the engine's widgets on a canvas above the game (below a test
// ad), so it shows in the window and tests can press its buttons.

#include "app/DesktopStoreService.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace app {

class TestStorePanel : public engine::Component {
public:
    static constexpr int kSortingOrder = 9000;

    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> CancelButton;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> TitleText;

    // onAnswer(true) for buy, (false) for cancel; called once.
    static TestStorePanel* Create(const std::string& title, const std::string& price,
                                  TestStoreOutcome outcome, bool russian, std::function<void(bool)> onAnswer);
    void Close();

private:
    void OnAnswer(bool buy);

    std::function<void(bool)> onAnswer_;
    engine::Connection buy_;
    engine::Connection cancel_;
};

} // namespace app
