#pragma once
// What the lobby says about the displayed form: its name and level, health and damage, and its skills
// as icons (a tap shows the skill's description banner). It follows the form switches of the grid
// controller and the form changes of the inventory.

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace EVO {
struct FEvoForm;
}

namespace Orb {

class UILobby;

// One skill slot: the icon loaded by the skill's sprite; a failed load hides the slot.
class UIUnitSkill : public engine::Component {
public:
    engine::Ref<engine::Button> MyButton;
    engine::Ref<engine::Image> MyImage;
    engine::Ref<UILobby> Lobby;
    std::string CurrentSkillUID;

    // The skill's icon address: "T_SKILL_X" is "art/skills/X.svg".
    static std::string IconAddress(const std::string& Sprite);
    void Show(const std::string& SkillUID, const std::string& Sprite);
    void OnClick();

protected:
    void OnDisable() override;

private:
    void ReleasePending();
    engine::AssetHandle<engine::SpriteAsset> pending_;
    engine::Connection click_;
    friend class UIUnitInfo;
};

class UIUnitInfo : public engine::Component {
public:
    static constexpr size_t MaxSkills = 3;

    engine::Ref<engine::Text> FormName;
    engine::Ref<engine::Text> HealthLabel;
    engine::Ref<engine::Text> DamageLabel;
    std::vector<engine::Ref<UIUnitSkill>> UISkills;
    std::string CurrentSelectedForm;

    void BeginPlay(UILobby* Lobby);
    // Draws a form: name and level, stats, skills.
    void OnUnitSwitch(const EVO::FEvoForm& Form);
    void Refresh();

    static UIUnitInfo* Build(engine::GameObject* Parent, engine::Vec2 Size);

private:
    engine::Ref<UILobby> lobby_;
    engine::Connection unitSwitch_;
    engine::Connection formChanged_;
};

} // namespace Orb
