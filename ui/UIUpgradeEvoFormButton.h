#pragma once
// The form's upgrade button with the cards held against the cards needed. Its state, in order: no
// item (the form is not owned) -> FIND, which opens the shop; too few cards -> NOT_ENOUGH_CARDS; the
// price can be paid, or it is in HARD -> CAN_UPGRADE; SOFT the user lacks -> one rewarded ad pays for
// it (ADS) up to the registry's MaxUpgradeForADSoft, above that CAN_UPGRADE (the press then tells what
// is missing). An upgrade is saved in one transaction: the level, the cards and the price together.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "meta/FEvoForm.h"

#include <array>
#include <functional>
#include <optional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace EVO {

struct EvoWorld;

class UIUpgradeEvoFormButton : public engine::Component {
public:
    enum class EState { CAN_UPGRADE = 0, ADS = 1, NOT_ENOUGH_CARDS = 2, FIND = 3 };
    static constexpr const char* AdPlacement = "upgrade";

    engine::Ref<engine::Button> MyButton;
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::GameObject> Progress;
    engine::Ref<engine::Image> ProgressFill;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::GameObject> Price;
    engine::Ref<engine::Image> PriceIcon;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::GameObject> AdIcon;
    engine::Ref<engine::Image> LevelBG;
    engine::Ref<engine::Text> LevelText;

    std::array<engine::Color, 4> StateColors{
        engine::Color{0.1f, 0.5f, 0.22f, 1}, engine::Color{0.15f, 0.35f, 0.75f, 1},
        engine::Color{0.36f, 0.4f, 0.52f, 1}, engine::Color{0.7f, 0.36f, 0.05f, 1}};
    engine::Color ReadyToUpgradeColor{0.12f, 0.42f, 0.15f, 1};
    engine::Color DefaultProgressColor{0.15f, 0.35f, 0.75f, 1};
    std::array<engine::Color, 2> LvlBGColors{engine::Color{0.3f, 0.34f, 0.46f, 1},
                                             engine::Color{0.08f, 0.3f, 0.1f, 1}};

    // What the lobby does for the button: its no-ads and not-enough-resources notices, and the shop.
    std::function<void()> OnNoAds;
    std::function<void()> OnNoResources;
    std::function<void()> OnFind;
    // Where the rules read the game; unset reads the running game.
    std::function<EvoWorld()> WorldSource;

    void RefreshState(const FEvoForm& Form, const Lumo::Item* UserItem, int RequiredAmount,
                      const std::optional<Lumo::Item>& Cost);
    // Asks the rules for the form's upgrade data and refreshes.
    void RefreshForForm(const FEvoForm& Form);
    EState State() const { return state_; }
    bool IsAdRunning() const { return bAdRunning; }
    void OnClick();

    // The cards bar over the button, kept to its own layout; placed by the caller.
    static UIUpgradeEvoFormButton* Build(engine::GameObject* Parent);

protected:
    void Start() override;

private:
    EvoWorld World() const;
    void Upgrade(bool bAdsWatched);
    void SetInteractable();

    EState state_ = EState::FIND;
    std::optional<FEvoForm> form_;
    bool bAdRunning = false;
    engine::Connection click_;
};

} // namespace EVO
