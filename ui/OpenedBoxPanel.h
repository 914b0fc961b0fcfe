#pragma once
// The opened box: the chest, then one view per reward item popping up in turn. Boxes of the common
// kinds offer to double the reward for a rewarded ad while one is loaded; collect closes the panel.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "meta/FLootBox.h"
#include "ui/Panel.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Lumo {
class UIAnimatedItem;
}

namespace Orb {

class OpenedBoxPanel : public Lumo::Panel {
public:
    static constexpr const char* DoublePlacement = "double_lootbox";
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr float FadeOutSeconds = 0.3f;
    static constexpr float ItemDelay = 0.5f;

    engine::Ref<engine::CanvasGroup> Group;
    engine::Ref<engine::Image> BoxImage;
    // The chest's animation; the reward shows when it has burst open (or is double-tapped).
    engine::Ref<Lumo::UIAnimatedItem> Chest;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::GameObject> ItemsParent;
    engine::Ref<engine::Button> DoubleButton;
    engine::Ref<engine::Button> CollectButton;

    // Called once when the player collects (the panel is then gone).
    std::function<void(const std::vector<Lumo::Item>&)> OnCollected;

    void Init(const Lumo::FLootBox& Box, const std::vector<Lumo::Item>& Reward);
    // Whether this box may be doubled at all (common kinds; an ad must also be loaded).
    static bool CanBeDoubled(const Lumo::FLootBox& Box);
    bool IsDoubled() const { return bDoubled; }
    const std::vector<Lumo::Item>& Shown() const { return shown_; }

    void OnDoubleClick();
    void OnCollectClick();

    static OpenedBoxPanel* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    void AddViews(const std::vector<Lumo::Item>& Items, float StartDelay);
    engine::GameObject* BuildView(const Lumo::Item& Item);

    Lumo::FLootBox box_;
    std::vector<Lumo::Item> reward_;
    std::vector<Lumo::Item> shown_;
    std::vector<engine::Ref<engine::GameObject>> views_;
    bool bDoubled = false;
    bool bAdRunning = false;
    bool bCollected = false;
    engine::Connection doubleClick_;
    engine::Connection collectClick_;
};

} // namespace Orb
