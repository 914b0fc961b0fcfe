#pragma once
// A currency as the shop's views show it: its picture and an amount ("x" + amount on request), or the
// range a box may give ("20 - 60"). Shared by the box descriptions and the reward pop-up.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class UIResView : public engine::Component {
public:
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::Text> AmountText;
    engine::Ref<engine::GameObject> Shadow;

    // Nothing for an item without a UID; else its picture and amount.
    void SetBoth(const Lumo::Item& Item, bool bUseX);
    void SetAmount(int Amount, bool bUseX);
    // A reward about to be collected: picture, amount and the shadow under it.
    void SetForReward(const Lumo::Item& Item);
    void SetAmountRange(int Min, int Max);
    void SetTextColor(engine::Color Color);
    void EnableShadow(bool bUseShadow);
    const Lumo::Item& GetItem() const { return item_; }

    // Picture above, amount below, in a cell of Size under Parent.
    static UIResView* Build(engine::GameObject* Parent, engine::Vec2 Size, float FontSize);

private:
    Lumo::Item item_;
};

} // namespace Orb
