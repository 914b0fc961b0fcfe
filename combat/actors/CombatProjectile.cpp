#include "combat/actors/CombatProjectile.h"

#include "combat/actors/Damage.h"
#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "services/PoolExtensionMethods.h"
#include "services/TheObjectPool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orb {

namespace {
// How far a swept projectile is put into what it reached, so the next physics step sees the overlap.
constexpr float kReachDepth = 0.02f;
} // namespace

void CombatProjectile::Awake() {
    if (!MyCollider) {
        MyCollider = engine::MakeRef(gameObject().GetComponent<engine::Collider2D>());
    }
    if (!DComp) {
        DComp = engine::MakeRef(gameObject().GetComponent<Damage>());
    }
}

void CombatProjectile::PoolBeginPlay() {
    InitialLocalScale = transform().LocalScale();
}

void CombatProjectile::PoolEndPlay() {
    if (ProjData && !ProjData->SpawnOnDestroy.empty()) {
        const engine::Vec3 At = transform().Position();
        if (engine::GameObject* Spawned =
                Lumo::TheObjectPool::Get(ProjData->SpawnOnDestroy, {At.x, At.y, -0.05f}, {}, true)) {
            if (Damage* Secondary = Spawned->GetComponent<Damage>()) {
                Secondary->BeginPlay(InstigatorID, true);
                Secondary->Amount = SecondaryDamage;
            }
        }
    }
    transform().SetLocalScale(InitialLocalScale);
    Reached.clear();
    bHeld = false;
    IgnoredCollider.Reset();
}

void CombatProjectile::BeginPlay(int dmg, float GunRange, engine::Vec2 Direction,
                                 engine::Collider2D* OwnerHPCollider, int InstigatorIDToSet,
                                 engine::GameObject* MuzzleParent) {
    const FProjectile* Record = Configs::GetProjectile(UID);
    if (!Record) {
        engine::Log::Error("Projectile '" + UID + "' has no projectile record: returned to its pool",
                           gameObject().Name());
        ProjData.reset();
        Lumo::PoolExtensionMethods::PoolDestroy(&gameObject());
        return;
    }
    ProjData = *Record;
    Reached.clear();
    bHeld = false;

    IgnoredCollider = engine::MakeRef(OwnerHPCollider);
    if (OwnerHPCollider && MyCollider) {
        engine::Physics2D::Of(engine()).IgnoreCollision(*MyCollider, *OwnerHPCollider, true);
    }

    const engine::Vec2 Dir = Direction.Normalized();
    FlyDirection = {Dir.x, Dir.y, 0};
    float Compass = std::atan2(Dir.x, Dir.y) * 180.f / std::numbers::pi_v<float>;
    if (Compass < 0) {
        Compass += 360.f;
    }
    transform().SetRotationZ(-Compass);

    if (GunRange == 0 || ProjData->Speed == 0) {
        LifetimeLeft = ProjData->Lifetime;
        if (MuzzleParent) {
            transform().SetParent(MuzzleParent, true); // a hit area that moves with the shooter
        }
    } else {
        LifetimeLeft = GunRange / ProjData->Speed;
    }

    InstigatorID = InstigatorIDToSet;
    if (DComp) {
        DComp->BeginPlay(InstigatorIDToSet, true);
        if (bSecondaryDamage) {
            SecondaryDamage = dmg;
        } else {
            DComp->Amount = dmg;
        }
    } else if (bSecondaryDamage) {
        SecondaryDamage = dmg;
    }
}

float CombatProjectile::SweepRadius() const {
    const auto* Circle = dynamic_cast<const engine::CircleCollider2D*>(MyCollider.Get());
    if (!Circle) {
        return 0.f;
    }
    const engine::Vec3 Scale = transform().LossyScale();
    return Circle->radius() * std::max(std::fabs(Scale.x), std::fabs(Scale.y));
}

void CombatProjectile::Fly(float Distance) {
    engine::Physics2D& Physics = engine::Physics2D::Of(engine());
    if (bHeld && Physics.stepCount() == HeldAtStep) {
        return; // wait until the physics step has seen what it reached
    }
    bHeld = false;
    const engine::Vec3 From = transform().Position();
    const engine::Vec2 Dir = FlyDirection.XY();
    const uint32_t Mask = DComp && DComp->ImpactMask != 0 ? DComp->ImpactMask
                                                          : Physics.layers().GetMask({"Obstacle", "Health"});
    // Swept, so a fast bullet never passes through a thin wall or a small fighter between two frames.
    const std::vector<engine::RaycastHit2D> Hits =
        Physics.CircleCastAll(From.XY(), SweepRadius(), Dir, Distance, Mask, engine::QueryTriggers::Collide);
    for (const engine::RaycastHit2D& Hit : Hits) {
        engine::Collider2D* Other = Hit.collider;
        if (!Other || Other == MyCollider.Get() || Other == IgnoredCollider.Get() || !Other->enabled()) {
            continue;
        }
        if (std::find(Reached.begin(), Reached.end(), Other->creationId()) != Reached.end()) {
            continue;
        }
        Reached.push_back(Other->creationId());
        const float Advance = std::min(Distance, Hit.distance + kReachDepth);
        transform().SetPosition(From + FlyDirection * Advance);
        bHeld = true;
        HeldAtStep = Physics.stepCount();
        return;
    }
    transform().SetPosition(From + FlyDirection * Distance);
}

void CombatProjectile::Update() {
    if (!ProjData) {
        return;
    }
    if (ProjData->Speed > 0) {
        Fly(ProjData->Speed * engine().time().smoothDeltaTime);
    }
    if (LifetimeLeft > 0) {
        LifetimeLeft -= engine().time().deltaTime;
        if (LifetimeLeft <= 0) {
            Lumo::PoolExtensionMethods::PoolDestroy(&gameObject());
        }
    }
}

} // namespace Orb
