#include "combat/actors/CombatPawnVisual.h"

#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "engine/render/Animator.h"
#include "meta/EvolutionForm.h"

namespace Orb {

void CombatPawnVisual::BeginPlay(engine::Ref<CombatPawn> Pawn) {
    MyPawn = Pawn;
}
void CombatPawnVisual::Revive() {}
void CombatPawnVisual::HandleDeath() {}
void CombatPawnVisual::OnAddXP() {}
void CombatPawnVisual::MyPawn_EventOnLevelUpdate(engine::Ref<CombatPawn> /*Pawn*/) {}
void CombatPawnVisual::TakeBackBaseFromRevivePanel() {}
void CombatPawnVisual::Awake() {}
void CombatPawnVisual::Start() {}
void CombatPawnVisual::Update() {}
void CombatPawnVisual::OnDestroy() {}
void CombatPawnVisual::LoadForm(const std::string& /*FormUID*/) {}
engine::Routine CombatPawnVisual::LoadRoutine(std::string /*FormUID*/) {
    co_return;
}
void CombatPawnVisual::OnGunStartFire(int /*Index*/) {}
void CombatPawnVisual::OnHealthChange(int /*CurrentHP*/, int /*MaxHP*/, int /*Delta*/, int /*InstigatorID*/) {
}

} // namespace Orb
