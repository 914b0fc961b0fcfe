#pragma once
// One gun: reloads on its cooldown and fires its shots (a single bullet, a burst, or a melee hit
// area at the muzzle).

#include "combat/actors/FGun.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace Orb {

class CombatPawn;

class CombatGun : public engine::Component {
public:
    // Each carries the gun's index.
    engine::Event<int> EventOnFire;
    engine::Event<int> EventOnStartFire;
    engine::Event<int> EventOnEndFire;
    bool CanFire = false;
    // Where shots start; the gun's own object when unset.
    engine::Ref<engine::GameObject> MuzzlePoint;
    float CurrentFireCooldown = 0;
    // 1 or more when ready.
    float ReloadingPercent = 0;
    engine::Ref<CombatPawn> GunOwner;
    FGun GunData;
    // The first shot's projectile; none when unknown.
    std::optional<FProjectile> PData;
    float Range = 1.f;
    int Index = 0;

    void BeginPlay(int IndexToSet, engine::Ref<CombatPawn> Owner, const FGun& GData);
    void InitGun(const FGun& GData);
    void Fire(float dmgmf);
    engine::Vec2 FireDirection() const;
    // The owner fire power's.
    float ReloadSpeedCoef() const;

protected:
    void Update() override;

private:
    int HitDamage(float dmgmf) const;
    void RangeFire(float dmgmf);
    void MeleeFire(float dmgmf);
    engine::Routine BurstRoutine(float dmgmf);
    void LaunchTheBullet(const std::string& BulletUID, engine::Vec2 Direction, float dmgmf);
};

} // namespace Orb
