#include "combat/actors/CombatPawnController.h"

#include "combat/actors/CombatPawn.h"
#include "engine/Engine.h"

namespace Orb {

void CombatPawnController::BeginPlay(engine::Ref<CombatPawn> NewPawn) {
    Pawn = NewPawn;
}
void CombatPawnController::Revive() {}
void CombatPawnController::SetLevel(int /*LevelToSet*/, int /*LevelDelta*/) {}
void CombatPawnController::Pawn_EventOnPickupTrigger(engine::Ref<PickupItem> /*Item*/, bool /*bInRange*/) {}
void CombatPawnController::HandlePawnDeath() {}
void CombatPawnController::EndPlay() {}
void CombatPawnController::SetPawnPos(engine::Vec3 /*Pos*/) {}
int CombatPawnController::AddXP(int /*XP*/, engine::Vec3 /*Pos*/) {
    return 0;
}
void CombatPawnController::AddNewSkill(int /*NewSkills*/) {}
void CombatPawnController::Pawn_EventOnLevelUpdate(engine::Ref<CombatPawn> /*InPawn*/) {}
void CombatPawnController::ControllerUpdate(float /*DeltaTime*/) {}
void CombatPawnController::AutoFireUpdate() {}
void CombatPawnController::Health_EventOnChange(int /*CurrentHP*/, int /*MaxHP*/, int /*Delta*/,
                                                int /*InstigatorID*/) {}
void CombatPawnController::UpdateAimTracking() {}
engine::Ref<CombatPawn> CombatPawnController::GetNearestEnemy() {
    return {};
}
bool CombatPawnController::AddNewActiveSkill(const FSkill* /*SkillData*/) {
    return false;
}
void CombatPawnController::PleaseSelectTheSkill() {}
void CombatPawnController::SkillSelectRoutine(const std::vector<FSkill>& /*Skills*/) {}
void CombatPawnController::OnSkillSelected(const FSkill* /*SelectedSkill*/) {}
float CombatPawnController::UpdatePawnSize(int /*DeltaLevel*/) {
    return 1.f;
}

void CombatPawnController::ApplySkill(const FSkill* /*SkillData*/) {}
void CombatPawnController::ApplySkill(const std::string& /*SkillUID*/) {}
void CombatPawnController::UseSkill(const FSkill* /*SkillData*/) {}
void CombatPawnController::CountSkill(const std::string& /*SkillUID*/) {}
void CombatPawnController::ApplyEffect(const FEffect* /*EffectData*/) {}
void CombatPawnController::ApplyEffect(const std::string& /*EffectUID*/) {}
void CombatPawnController::RemoveEffect(const std::string& /*EffectUID*/) {}

bool CombatPawnController::HasActiveSkill(const std::string& /*UID*/) const {
    return false;
}
void CombatPawnController::UpdateActiveSkillCooldown(const std::string& /*SkillUID*/, float /*Cooldown*/) {}
bool CombatPawnController::IsActiveSkillReadyToUse(const std::string& /*SkillUID*/) const {
    return false;
}
void CombatPawnController::UseActiveSkill(const std::string& /*SkillUID*/) {}
void CombatPawnController::UseActiveSkill(int /*Index*/) {}

std::vector<int> CombatPawnController::GunsInRangeAndReady() const {
    return {};
}
void CombatPawnController::ShowEmoji(EEmojiType /*Type*/) {}

float CombatPawnController::SceneTime() const {
    return static_cast<float>(engine().time().timeSinceLevelLoad);
}

void CombatPawnController::Update() {}
void CombatPawnController::OnDestroy() {}

engine::Routine CombatPawnController::AimTrackingRoutine() {
    co_await engine::WaitForSeconds(AimTrackingDelay);
}

void CombatPawnController::Pawn_EventOnCombatHeroDeadEnd(engine::Ref<CombatPawn> /*InPawn*/) {}

} // namespace Orb
