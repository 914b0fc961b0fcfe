/*
 * Runs one gun's cycle: firing clears readiness and starts the cooldown, projectiles are taken
 * from the object pool, and the update counts down until the gun is ready again. Range and damage
 * come from the projectile record of the first shot and apply to the whole gun. A ranged gun with
 * several shots plays them as a routine, and otherwise everything happens within the call.
 * Listeners hear the start, then each projectile launched, then the end.
 */
#include "combat/actors/CombatGun.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatProjectile.h"
#include "combat/actors/Health.h"
#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "services/TheObjectPool.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Orb {

namespace {
// Positive angles turn counter-clockwise and the length is kept: (1, 0) by 90 degrees gives (0,
// 1), within rounding.
engine::Vec2 RotateCCW(engine::Vec2 V, float Degrees) {
    const float R = Degrees * std::numbers::pi_v<float> / 180.f;
    const float C = std::cos(R);
    const float S = std::sin(R);
    return {V.x * C - V.y * S, V.x * S + V.y * C};
}
} // namespace

void CombatGun::BeginPlay(int IndexToSet, engine::Ref<CombatPawn> Owner, const FGun& GData) {
    Index = IndexToSet;
    GunOwner = std::move(Owner);
    InitGun(GData);
}

void CombatGun::InitGun(const FGun& GData) {
    GunData = GData;
    // Dropped first, so that a gun re-initialised with an unknown projectile does not go on
    // dealing its former damage.
    PData.reset();
    if (GunData.Shots.empty()) {
        engine::Log::Warning("Gun " + GunData.ID + " has no shots: it never fires", gameObject().Name());
        return;
    }
    const std::string& BulletUID = GunData.Shots[0].BulletUID;
    if (const FProjectile* Found = Configs::GetProjectile(BulletUID)) {
        PData = *Found;
        Range = PData->Range;
    } else {
        engine::Log::Warning("Gun " + GunData.ID + " names an unknown projectile '" + BulletUID +
                                 "': range stays " + std::to_string(Range) + " and its hits deal nothing",
                             gameObject().Name());
    }
}

float CombatGun::ReloadSpeedCoef() const {
    return GunOwner && GunOwner->FirePower ? GunOwner->FirePower->ReloadSpeedCoef : 1.f;
}

void CombatGun::Update() {
    if (CanFire) {
        return;
    }
    CurrentFireCooldown -= engine().time().deltaTime;
    // Taken afresh each frame, so a changed coefficient moves the percentage but not the seconds
    // left. With coefficient 0.5 and cooldown 2, Full is 1, and 0.25 s left reads as 0.75.
    const float Full = ReloadSpeedCoef() * GunData.FireCooldown;
    // A gun without a cooldown is ready at once (and 0/0 must not read as "not ready").
    ReloadingPercent = Full > 0 ? 1.f - CurrentFireCooldown / Full : 1.f;
    CanFire = ReloadingPercent >= 1.f;
}

void CombatGun::Fire(float dmgmf) {
    if (!CanFire || GunData.Shots.empty()) {
        return;
    }
    CanFire = false;
    // The reload starts with the trigger pull, not with the end of a burst, so it already runs
    // down while later shots are leaving.
    CurrentFireCooldown = ReloadSpeedCoef() * GunData.FireCooldown;
    EventOnStartFire.Invoke(Index);
    if (GunData.Type == FGun::EType::RANGE) {
        RangeFire(dmgmf);
    } else {
        MeleeFire(dmgmf);
    }
}

engine::GameObject& CombatGun::Muzzle() const {
    return MuzzlePoint ? *MuzzlePoint.Get() : gameObject();
}

engine::Vec2 CombatGun::FireDirection() const {
    CombatMovement2D* Move = GunOwner ? GunOwner->MoveComp.Get() : nullptr;
    if (!Move) {
        return {};
    }
    if (engine::GameObject* Target = Move->TrackMe.Get()) {
        const engine::Vec3 To = Target->transform().Position() - Muzzle().transform().Position();
        const float Length = To.Length();
        // A target practically on the muzzle has no direction; zero is returned instead of
        // dividing by almost nothing.
        return Length < 1e-5f ? engine::Vec2{} : (To / Length).XY();
    }
    return Move->LookAtDir;
}

int CombatGun::HitDamage(float dmgmf) const {
    if (!PData) {
        return 0;
    }
    // Single precision, as authored: 1.15 x -10 is the float tie -11.5 and rounds to -12.
    return engine::math::RoundToEven(GunData.DamageMF * dmgmf * PData->Damage);
}

void CombatGun::RangeFire(float dmgmf) {
    // A lone shot flies straight along the fire direction; its scatter angle and delay are not
    // read.
    if (GunData.Shots.size() == 1) {
        LaunchTheBullet(GunData.Shots[0].BulletUID, FireDirection(), dmgmf);
        EventOnEndFire.Invoke(Index);
        return;
    }
    StartRoutine(BurstRoutine(dmgmf));
}

engine::Routine CombatGun::BurstRoutine(float dmgmf) {
    // A copy: the gun may be re-initialised while the burst runs.
    const std::vector<FShotData> Shots = GunData.Shots;
    for (const FShotData& Shot : Shots) {
        float Angle = Shot.ScatterAngle;
        if (Shot.bRndAngle && Angle != 0) {
            // The sign is dropped to keep the bounds in order: an angle of -10 draws between -10
            // and 10, whereas a fixed -10 always turns clockwise.
            const float Spread = std::fabs(Angle);
            Angle = engine().random().Range(-Spread, Spread);
        }
        // The direction is asked for again at each shot, so a burst follows a moving target, while
        // the damage multiplier stays as it was when the burst began.
        LaunchTheBullet(Shot.BulletUID, RotateCCW(FireDirection(), Angle), dmgmf);
        // Shots without a delay leave together, as in a spread. A delay on the last shot holds
        // back the end event.
        if (Shot.Delay != 0) {
            co_await engine::WaitForSeconds(Shot.Delay);
        }
    }
    EventOnEndFire.Invoke(Index);
}

CombatProjectile* CombatGun::TakeProjectile(const std::string& BulletUID) const {
    const engine::Vec3 At = Muzzle().transform().Position();
    engine::GameObject* Pooled = Lumo::TheObjectPool::Get(BulletUID, At, {}, true);
    return Pooled ? Pooled->GetComponent<CombatProjectile>() : nullptr;
}

void CombatGun::BeginProjectile(CombatProjectile& Projectile, engine::Vec2 Direction, float dmgmf) {
    engine::Collider2D* OwnerHP = nullptr;
    // Without an owner the projectile gets no collider and instigator -1.
    int Instigator = -1;
    if (CombatPawn* Owner = GunOwner.Get()) {
        if (Owner->Health) {
            OwnerHP = Owner->Health->HPCollider.Get();
        }
        Instigator = Owner->FCPlayer->UID;
    }
    Projectile.BeginPlay(HitDamage(dmgmf), Range, Direction, OwnerHP, Instigator, &Muzzle());
}

void CombatGun::LaunchTheBullet(const std::string& BulletUID, engine::Vec2 Direction, float dmgmf) {
    // An empty UID launches nothing and raises no event, but in a burst its delay is still waited
    // out.
    if (BulletUID.empty()) {
        return;
    }
    if (CombatProjectile* Projectile = TakeProjectile(BulletUID)) {
        BeginProjectile(*Projectile, Direction, dmgmf);
        EventOnFire.Invoke(Index);
    }
}

void CombatGun::MeleeFire(float dmgmf) {
    // Relies on Fire having refused a gun without shots; only the first shot is used.
    if (CombatProjectile* Projectile = TakeProjectile(GunData.Shots[0].BulletUID)) {
        BeginProjectile(*Projectile, FireDirection(), dmgmf);
        if (GunOwner) {
            Projectile->transform().SetLocalScale(GunOwner->transform().LocalScale());
        }
        EventOnFire.Invoke(Index);
    }
    // Raised even when no projectile could be taken, so each start is matched by an end.
    EventOnEndFire.Invoke(Index);
}

} // namespace Orb
