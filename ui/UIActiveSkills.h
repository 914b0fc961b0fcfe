#pragma once
// The combat screen's active skill bar: a slot per active skill the user takes, left of the fire
// button, in the order they were taken.

#include "combat/actors/FSkill.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace Orb {

class UIActiveSkillButton;

class UIActiveSkills : public engine::Component {
public:
    // A slot was pressed, with its skill's UID.
    engine::Event<const std::string&> EventOnActiveSkillClick;
    engine::Ref<engine::GameObject> Root;
    std::vector<engine::Ref<UIActiveSkillButton>> Buttons;

    // The bar over the whole screen with its four slots (the first two of them beside the fire button).
    static UIActiveSkills* Create(engine::GameObject* Parent);

    // The first free slot takes the skill; its transform, or none when every slot is taken.
    engine::RectTransform* OnNewSkill(const FSkill& NewSkillData);
    // The first initialised slot holding the skill, or none.
    engine::RectTransform* GetSkillTransform(const std::string& SkillUID) const;
    UIActiveSkillButton* GetSkillButton(const std::string& SkillUID) const;
    // Switches every slot off, whatever bEnable says (the bar is only ever switched off).
    void ToggleActiveSkills(bool bEnable);

protected:
    void Awake() override;
};

} // namespace Orb
