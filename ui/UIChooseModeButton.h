#pragma once
// The lobby's mode button beside play: the selected mode's icon, name and colour, and a pulsing "new"
// marker while a mode the player has just unlocked still holds its gems.

#include "combat/modes/ECombatMode.h"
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
class NeedClickButton;
}

namespace Orb {

class UIChooseModeButton : public engine::Component {
public:
    static constexpr int ModeCount = 3;

    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Image> ButtonImage;
    engine::Ref<engine::Image> ButtonIcon;
    engine::Ref<engine::Button> Button;
    std::array<std::string, ModeCount> Sprites{"art/modes/QUICK_MATCH.svg", "art/modes/ARCADE.svg",
                                               "art/modes/BOSS_DUEL.svg"};
    engine::Ref<engine::GameObject> NewGMOpened;
    engine::Ref<Lumo::NeedClickButton> NeedClickButton;

    // Whether a mode is open and its gems not taken yet: a requirement above 0 that "TotalBattles" has
    // reached, and "Mode_" + mode still 0.
    static bool HasNewModeReward(int Mode);
    // Shows the marker for the first such mode other than Except (-1: none); hides it for good when there
    // is none.
    void MarkNewModes(int Except = -1);
    // The label, colour and icon of a mode.
    void UpdateImage(ECombatMode Mode, engine::Color Color);

    static UIChooseModeButton* Build(engine::GameObject* Parent, engine::Vec2 Size);
};

} // namespace Orb
