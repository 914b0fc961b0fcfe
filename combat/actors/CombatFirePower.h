#pragma once
// A pawn's guns: set-up from gun records, firing by index, the running damage multiplier and the
// reload speed that effects change.

#include "combat/actors/FGun.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orb {

class CombatPawn;
class CombatGun;
class GunVisual;

class CombatFirePower : public engine::Component {
public:
    engine::Ref<CombatPawn> Owner;
    // Template of a gun object; a plain object with a CombatGun when unset.
    std::shared_ptr<const engine::ObjectTemplate> GunPrefab;
    std::vector<engine::Ref<CombatGun>> Guns;
    // Running damage multiplier.
    float DMGMF = 1.f;
    // Multiplies every gun's cooldown; below 1 reloads faster.
    float ReloadSpeedCoef = 1.f;
    // Range of the gun furthest into its reload; -1 without guns.
    float PriorityRange = 20.f;
    // Some gun is ready.
    bool CanFire = false;

    void BeginPlay(engine::Ref<CombatPawn> OwnerToSet, const std::vector<FGun>& GData,
                   const std::vector<engine::Ref<GunVisual>>& Muzzles);
    void Fire(int GunIndex);
    void UpdateDamageMF(float MFValue);
    void UpdateGunsRange(float RangeMF);
    engine::Ref<CombatGun> GetGunByIndex(int Index) const;
    // Gun indices reaching AimDistance (and ready, with bOnlyCanFire); none when no gun qualifies.
    std::optional<std::vector<int>> InRangeGuns(float AimDistance, bool bOnlyCanFire) const;
    int GetReloadingGunLeader() const;

protected:
    void Update() override;
};

} // namespace Orb
