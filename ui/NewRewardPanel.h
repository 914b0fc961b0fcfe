#pragma once
// The reward pop-up: what a daily deal or a bought offer gave, one view per currency and one form
// card per form (boxes open on their own panel, the ads-free status shows on the lobby). The views
// grow in one after another, then the collect button; collecting fades the panel out and hands the
// views to the lobby, which flies them into the resource bar and the inventory.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "ui/Panel.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace Orb {

class Inventory;
class UIEvoFormRewardView;

class NewRewardPanel : public Lumo::Panel {
public:
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr float FadeOutSeconds = 0.3f;
    static constexpr float ItemsDelay = 0.5f;
    static constexpr float ItemSeconds = 0.5f;
    static constexpr float ItemsApart = 0.5f;
    static constexpr float CollectSeconds = 0.4f;

    engine::Ref<engine::CanvasGroup> Group;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::GameObject> ItemsParent;
    engine::Ref<engine::Button> CollectButton;

    // Collected: each currency view with its item, and the form cards (the panel goes right after).
    std::function<void(const std::vector<std::pair<const engine::GameObject*, Lumo::Item>>&,
                       const std::vector<const engine::GameObject*>&)>
        OnCollected;
    // A form card tapped (empty: the cards do not take taps).
    std::function<void(UIEvoFormRewardView&)> OnCardClick;

    // Whether the reward has anything this panel shows.
    static bool HasShownItems(const std::vector<Lumo::Item>& Reward);
    // Inv: the player's inventory, which the form cards follow (may be none).
    void Init(const std::vector<Lumo::Item>& Reward, Inventory* Inv);
    const std::vector<Lumo::Item>& Shown() const { return shown_; }
    void OnCollectClick() { Close(); }

    static NewRewardPanel* Build(engine::GameObject* Parent);

protected:
    void OnCloseStart() override;
    void OnDestroy() override;

private:
    void Finish();
    void LayOut();

    std::vector<Lumo::Item> shown_;
    std::vector<engine::Ref<engine::GameObject>> views_;
    bool bCollected = false;
    engine::Connection collectClick_;
};

} // namespace Orb
