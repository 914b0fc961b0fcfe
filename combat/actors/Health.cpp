#include "combat/actors/Health.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/Damage.h"
#include "engine/physics/CircleCollider2D.h"

namespace Orb {

void Health::BeginPlay(engine::Ref<CombatPawn> OwnerToSet) {
    Owner = OwnerToSet;
}
int Health::GetMaxHealth() const {
    return MaxHP;
}
void Health::Revive() {}
void Health::DeltaHP(int Delta, int Instigator) {
    InternalDeltaHP(Delta, Instigator);
}
void Health::InternalDeltaHP(int /*Delta*/, int /*Instigator*/) {}
void Health::TakeDamage(Damage& /*dmg*/) {}
void Health::Awake() {}
void Health::OnTriggerEnter2D(engine::Collider2D& /*other*/) {}
void Health::PlayDeltaVFX(int /*Delta*/) {}
void Health::ShowDamageVisual(int /*Delta*/) {}

} // namespace Orb
