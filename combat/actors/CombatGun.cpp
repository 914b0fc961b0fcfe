/*
 * Binds a gun to its index and owning pawn and stores its own copy of the gun record.
 */
#include "combat/actors/CombatGun.h"

#include "combat/actors/CombatPawn.h"
#include "engine/object/GameObject.h"

namespace Orb {

void CombatGun::BeginPlay(int IndexToSet, engine::Ref<CombatPawn> Owner, const FGun& GData) {
    // Index and owner are set before InitGun runs, so they are already in place when the record is
    // taken over.
    Index = IndexToSet;
    GunOwner = Owner;
    InitGun(GData);
}
void CombatGun::InitGun(const FGun& GData) {
    // InitGun can be called again to swap the record while index and owner stay.
    GunData = GData;
}
void CombatGun::Fire(float /*dmgmf*/) {}
engine::Vec2 CombatGun::FireDirection() const {
    return {};
}
float CombatGun::ReloadSpeedCoef() const {
    return 1.f;
}
void CombatGun::Update() {}
int CombatGun::HitDamage(float /*dmgmf*/) const {
    return 0;
}
void CombatGun::RangeFire(float /*dmgmf*/) {}
void CombatGun::MeleeFire(float /*dmgmf*/) {}
engine::Routine CombatGun::BurstRoutine(float /*dmgmf*/) {
    co_return;
}
void CombatGun::LaunchTheBullet(const std::string& /*BulletUID*/, engine::Vec2 /*Direction*/,
                                float /*dmgmf*/) {}

} // namespace Orb
