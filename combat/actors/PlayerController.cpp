#include "combat/actors/PlayerController.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/UIAutoFireToggle.h"
#include "combat/actors/UIFireButton.h"
#include "engine/ui/Joystick.h"

namespace Orb {

void PlayerController::BeginPlay(engine::Ref<CombatPawn> NewPawn) {
    CombatPawnController::BeginPlay(NewPawn);
}
int PlayerController::AddXP(int XP, engine::Vec3 Pos) {
    return CombatPawnController::AddXP(XP, Pos);
}
void PlayerController::ControllerUpdate(float /*DeltaTime*/) {}
engine::Ref<CombatPawn> PlayerController::GetNearestEnemy() {
    return {};
}
bool PlayerController::AddNewActiveSkill(const FSkill* SkillData) {
    return CombatPawnController::AddNewActiveSkill(SkillData);
}
void PlayerController::SkillSelectRoutine(const std::vector<FSkill>& /*Skills*/) {}
void PlayerController::OnSupplyPointEnterRoutine(engine::Vec3 /*PlayerSpawnPos*/) {}
void PlayerController::OnFirePointerDown(const engine::PointerEventData& /*Data*/,
                                         engine::Ref<UIFireButton> /*Button*/) {}
void PlayerController::OnFirePointerUp(const engine::PointerEventData& /*Data*/,
                                       engine::Ref<UIFireButton> /*Button*/) {}
void PlayerController::EventAutoFireToggle(bool bEnable) {
    bAutoFire = bEnable;
}
void PlayerController::SkillSelect_EventSkillSelected(const FSkill* /*SkillData*/) {}
void PlayerController::ASkills_EventOnActiveSkillClick(const std::string& /*SkillUID*/) {}
engine::Ref<CombatPawn> PlayerController::GetNearesCombatHero(const CombatPawnController* /*Controller*/,
                                                              float /*SqrDistanceLimit*/,
                                                              bool /*bOnlyOnScreen*/, float /*WidthOffset*/,
                                                              float /*HeightOffset*/, bool /*bVisibleOnly*/) {
    return {};
}
engine::Vec2 PlayerController::GetInput() const {
    return {};
}
void PlayerController::Awake() {
    bAutoFire = false;
}
void PlayerController::OnDestroy() {
    UIConnections.clear();
    CombatPawnController::OnDestroy();
}

} // namespace Orb
