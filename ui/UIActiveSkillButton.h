#pragma once
// One slot of the active skill bar: the skill's icon, a fill that grows back over the cooldown and
// the seconds left. Answers to a tap and to its input slot (keys 1-3, the game controller's buttons).

#include "combat/actors/FSkill.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class UIActiveSkillButton : public engine::Component {
public:
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Image> SkillIcon;
    engine::Color ActiveIconColor{0.55f, 0.3f, 0.85f, 1};
    engine::Color InactiveIconColor{0.25f, 0.22f, 0.3f, 1};
    // The icon's look while cooling down (a grey tint, where a material would grey it).
    engine::Color InactiveIconTint{0.45f, 0.45f, 0.45f, 1};
    // Filled from the left as the cooldown runs out.
    engine::Ref<engine::Image> BG;
    engine::Ref<engine::Text> TimerText;
    std::function<void(const std::string&)> Callback;
    FSkill SkillData;
    float BaseCooldown = 1;
    float CooldownRemained = 0;
    bool bInitialized = false;
    // The input frame's skill slot that presses it (-1: none).
    int InputSlot = -1;
    // While the skill choice is up the skill keys pick a card, not this slot.
    bool bKeysTaken = false;

    // A slot of diameter Size whose centre is at Anchor (screen fractions), hidden until Init.
    static UIActiveSkillButton* Create(engine::GameObject* Parent, engine::Vec2 Anchor, float Size,
                                       int InputSlot);

    void Init(const FSkill& Skill, std::function<void(const std::string&)> OnClick);
    // A tap or the slot's key: raises the callback and starts the display cooldown.
    void OnClick();
    // Off for good (a supply point): button and component disabled, full fill, greyed icon.
    void Disable();
    bool IsCoolingDown() const { return CooldownRemained > 0; }

protected:
    void Update() override;

private:
    void SetReadyLook();
    engine::Connection ClickConnection;
};

} // namespace Orb
