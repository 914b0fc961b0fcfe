#pragma once
// The count of forms that can be upgraded now, on a green tag with an up arrow at the corner of the
// inventory's entry; hidden while there are none.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Orb {

class CanUpgradeLabel : public engine::Component {
public:
    engine::Ref<engine::Text> AmountText;

    void SetAmount(int Count);
    int Amount() const { return amount_; }

    // On Entry's top edge; never takes a touch.
    static CanUpgradeLabel* Build(engine::GameObject* Entry);

private:
    int amount_ = 0;
};

} // namespace Orb
