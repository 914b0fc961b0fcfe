/*
 * Keeps the pawn that owns the guns, a damage multiplier built up by successive changes, and
 * bounds-checked access to the gun list.
 */
#include "combat/actors/CombatFirePower.h"

#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/GunVisual.h"

namespace Orb {

void CombatFirePower::BeginPlay(engine::Ref<CombatPawn> OwnerToSet, const std::vector<FGun>& /*GData*/,
                                const std::vector<engine::Ref<GunVisual>>& /*Muzzles*/) {
    Owner = OwnerToSet;
}
void CombatFirePower::Fire(int /*GunIndex*/) {}
void CombatFirePower::UpdateDamageMF(float MFValue) {
    // Factors accumulate: 1.5 and then 2 give 3, and passing 0.5 afterwards returns it to 1.5.
    DMGMF *= MFValue;
}
void CombatFirePower::UpdateGunsRange(float /*RangeMF*/) {}
engine::Ref<CombatGun> CombatFirePower::GetGunByIndex(int Index) const {
    // The size is cast to int so that a negative index compares correctly; an index out of range
    // gives an empty reference.
    return Index >= 0 && Index < static_cast<int>(Guns.size()) ? Guns[static_cast<size_t>(Index)]
                                                               : engine::Ref<CombatGun>{};
}
std::optional<std::vector<int>> CombatFirePower::InRangeGuns(float /*AimDistance*/,
                                                             bool /*bOnlyCanFire*/) const {
    return std::nullopt;
}
int CombatFirePower::GetReloadingGunLeader() const {
    return -1;
}
void CombatFirePower::Update() {}

} // namespace Orb
