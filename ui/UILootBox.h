#pragma once
// One loot box slot in the lobby's row: the chest, its state or time left, and the ad button that
// speeds up an opening box. The row (UILootBoxes) makes one per slot and redraws it on every change.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <array>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Lumo {
class LootBoxController;
struct FLootBox;
} // namespace Lumo

namespace Orb {

class UILootBox : public engine::Component {
public:
    // Empty, (unused), (unused), any box, ready, can be started.
    static constexpr std::array<engine::Color, 6> BackgroundColors{{{0.16f, 0.18f, 0.27f, 1},
                                                                    {0.16f, 0.18f, 0.27f, 1},
                                                                    {0.16f, 0.18f, 0.27f, 1},
                                                                    {0.27f, 0.31f, 0.45f, 1},
                                                                    {0.95f, 0.72f, 0.18f, 1},
                                                                    {0.25f, 0.62f, 0.38f, 1}}};

    int SlotNum = -1;
    engine::Ref<engine::Button> SlotButton;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> BoxImage;
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::GameObject> ReadyMarker;
    engine::Ref<engine::Button> AdButton;

    // Redraws from the slot's box (nullptr: empty) and whether the opening limit is reached.
    void Draw(const Lumo::FLootBox* Box, int SecondsLeft, bool bLimitReached);
    // The picture of a box kind.
    static std::string BoxSprite(const std::string& BoxUID);

    static UILootBox* Build(engine::GameObject* Parent, int SlotNum, engine::Vec2 Anchor, engine::Vec2 Size);
};

} // namespace Orb
