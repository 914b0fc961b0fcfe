#pragma once
// A form as a reward card: the creature on its rarity's colours, "x" + the cards given, the form's
// evolution level in Roman numerals and its name. For a form the player owns it also shows where its
// upgrade stands: the upgrade level and either the can-upgrade mark (enough cards) or a bar of the
// cards held against the cards the next upgrade needs. Subscribed, it follows every change of that
// form in the inventory.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace EVO {
class UIRarityPart;
}

namespace Orb {

class Inventory;

class UIEvoFormRewardView : public engine::Component {
public:
    engine::Ref<engine::Button> MyButton;
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::Text> AmountText;
    engine::Ref<engine::Text> EvoLevelText;
    engine::Ref<EVO::UIRarityPart> Rarity;
    engine::Ref<engine::GameObject> UpgradeLevel;
    engine::Ref<engine::Text> UpgradeLevelText;
    engine::Ref<engine::GameObject> CanUpgradeMark;
    engine::Ref<engine::GameObject> Bar;
    engine::Ref<engine::Image> BarFill;
    engine::Ref<engine::Text> CardsText;

    // False (logged "No form for " + UID) when no form has the item's UID; OnClick may be empty.
    bool Init(const Lumo::Item& Item, std::function<void(UIEvoFormRewardView&)> OnClick = {});
    void Refresh();
    void ToggleButton(bool bOn);
    // Refreshes on every change of this form in the player's inventory (none: nothing to follow).
    void SubsribeToUpgrade(Inventory* Inv);

    const Lumo::Item& GetItem() const { return item_; }
    bool IsOwned() const { return bOwned; }
    bool CanUpgrade() const { return bCanUpgrade; }

    static UIEvoFormRewardView* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    Lumo::Item item_;
    std::function<void(UIEvoFormRewardView&)> onClick_;
    bool bOwned = false;
    bool bCanUpgrade = false;
    engine::Connection click_;
    engine::Connection change_;
};

} // namespace Orb
