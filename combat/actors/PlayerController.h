#pragma once
// The local player's controller: reads the joystick, keyboard and game controller, wires the combat
// screen's fire buttons, auto-fire toggle, skill choice, active skills and level bar, and picks the
// nearest enemy on screen.

#include "combat/actors/CombatPawnController.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace engine {
class Joystick;
}

namespace Orb {

class UIFireButton;
class UIAutoFireToggle;
class UIActiveSkills;
class UILvlProgress;
class UISkillSelect;

class PlayerController : public CombatPawnController {
public:
    engine::Ref<engine::Joystick> JInput;
    std::vector<engine::Ref<UIFireButton>> FireButtons;
    engine::Ref<UIAutoFireToggle> AutoFireButton;
    engine::Ref<UIActiveSkills> ASkills;
    engine::Ref<UILvlProgress> LvlProgress;
    engine::Ref<UISkillSelect> SkillSelect;

    void BeginPlay(engine::Ref<CombatPawn> NewPawn) override;
    int AddXP(int XP, engine::Vec3 Pos) override;
    void ControllerUpdate(float DeltaTime) override;
    engine::Ref<CombatPawn> GetNearestEnemy() override;
    bool AddNewActiveSkill(const FSkill* SkillData) override;
    void SkillSelectRoutine(const std::vector<FSkill>& Skills) override;

    // The arcade mode moved the player to a supply point.
    void OnSupplyPointEnterRoutine(engine::Vec3 PlayerSpawnPos);

    void OnFirePointerDown(const engine::PointerEventData& Data, engine::Ref<UIFireButton> Button);
    void OnFirePointerUp(const engine::PointerEventData& Data, engine::Ref<UIFireButton> Button);
    void EventAutoFireToggle(bool bEnable);
    void SkillSelect_EventSkillSelected(const FSkill* SkillData);
    void ASkills_EventOnActiveSkillClick(const std::string& SkillUID);

    // The nearest living pawn of another controller of the combat state within the distance limit,
    // optionally only on the (widened) screen and only visible ones.
    static engine::Ref<CombatPawn> GetNearesCombatHero(const CombatPawnController* Controller,
                                                       float SqrDistanceLimit, bool bOnlyOnScreen,
                                                       float WidthOffset, float HeightOffset,
                                                       bool bVisibleOnly);

    // The move direction this frame: the joystick, else the keyboard, else the game controller.
    engine::Vec2 GetInput() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Connection> UIConnections;
};

} // namespace Orb
