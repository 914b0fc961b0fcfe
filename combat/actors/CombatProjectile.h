#pragma once
// A pooled bullet or hit area: flies its gun's range (or lives its lifetime at the muzzle), hurts
// through its Damage, and spawns its on-destroy object when it goes back to the pool.

#include "combat/actors/FGun.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/IPoolObject.h"

#include <optional>
#include <string>

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

namespace Orb {

class Damage;

class CombatProjectile : public engine::Component, public Lumo::IPoolObject {
public:
    // Its projectile UID, set on the template.
    std::string UID;
    std::optional<FProjectile> ProjData;
    float LifetimeLeft = 0;
    int InstigatorID = -1;
    engine::Vec3 InitialLocalScale{1, 1, 1};
    engine::Vec3 FlyDirection;
    engine::Ref<engine::Collider2D> MyCollider;
    engine::Ref<Damage> DComp;
    // The on-destroy object deals the hit damage instead of this one.
    bool bSecondaryDamage = false;
    int SecondaryDamage = 0;

    void PoolBeginPlay() override;
    void PoolEndPlay() override;

    void BeginPlay(int dmg, float GunRange, engine::Vec2 Direction, engine::Collider2D* OwnerHPCollider,
                   int InstigatorIDToSet, engine::GameObject* MuzzleParent);

protected:
    void Update() override;
};

} // namespace Orb
