#pragma once
// A reward item as the box screens show it: its picture (a resource's coin, gem or trophy, a form's
// creature) and its amount, or its amount range for a box's possible contents.

#include "engine/core/Math.h"
#include "items/Item.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Orb {

// The picture of an item: resources and forms have one each; anything else none (empty).
std::string ItemSprite(const Lumo::Item& Item);
// "x12", or "10-20" for a range.
std::string ItemAmountText(const Lumo::Item& Item, bool bRange);
// A view under Parent: picture on top, amount below.
engine::GameObject* BuildRewardItemView(engine::GameObject* Parent, const Lumo::Item& Item, bool bRange,
                                        engine::Vec2 Anchor, engine::Vec2 Size);

} // namespace Orb
