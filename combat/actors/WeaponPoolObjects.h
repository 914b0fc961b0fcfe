#pragma once
// The pooled objects of the guns and of health changes: one pool per projectile UID (its bullet or hit
// area), the objects projectiles spawn where they end ("Explosion"), the hurt and heal flashes
// ("BP_VFX_Hurt", "BP_VFX_Heal") and the floating numbers ("DamageHPVisual"). Their looks and sizes
// are content: configs/WeaponObjects.json
//   {"PoolSize":16,
//    "Projectiles":[{"UID","Radius","Size","Forward","bDestroyAfterImpact","bSecondaryDamage","bApplyImpulse"}],
//    "Spawned":[{"Tag","Sprite","Radius","Size","DamageLifetime","Lifetime","bApplyImpulse","ShakeAmp",
//                "ShakeTime"}],
//    "Flashes":[{"Tag","Sprite","Size","Lifetime"}]}
// A projectile without an entry gets the defaults below and its picture art/projectiles/<UID>.svg.

#include "combat/actors/FGun.h"
#include "core/JsonRecord.h"
#include "engine/assets/ObjectTemplate.h"
#include "services/GOPool.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Lumo {
class TheObjectPool;
}

namespace Orb {

struct FProjectileObject {
    std::string UID{};
    // Collider radius and picture size in world units.
    float Radius = 0.15f;
    float Size = 0.5f;
    // How far ahead (along its flight axis) the collider sits: a melee area reaches in front.
    float Forward = 0;
    bool bDestroyAfterImpact = true;
    // The object spawned where it ends deals the hit.
    bool bSecondaryDamage = false;
    bool bApplyImpulse = false;
};

struct FSpawnedObject {
    std::string Tag{};
    std::string Sprite{};
    float Radius = 1.f;
    float Size = 2.f;
    // Seconds its collider hurts after it appears.
    float DamageLifetime = 0.1f;
    // Seconds before it returns to the pool.
    float Lifetime = 0.4f;
    bool bApplyImpulse = false;
    // The camera shakes this hard (world units) for ShakeTime seconds when it appears on screen.
    float ShakeAmp = 0;
    float ShakeTime = 0;
};

struct FFlashObject {
    std::string Tag{};
    std::string Sprite{};
    float Size = 1.f;
    float Lifetime = 0.3f;
};

struct WeaponObjectsSO {
    int PoolSize = 16;
    std::vector<FProjectileObject> Projectiles{};
    std::vector<FSpawnedObject> Spawned{};
    std::vector<FFlashObject> Flashes{};

    // The entry of a projectile UID, or defaults for it.
    FProjectileObject ProjectileLook(const std::string& UID) const;
};

constexpr auto JsonFieldsOf(const FProjectileObject*) {
    using namespace Lumo::JsonFields;
    return Record("FProjectileObject", Field("UID", &FProjectileObject::UID),
                  Field("Radius", &FProjectileObject::Radius).Min(0), Field("Size", &FProjectileObject::Size),
                  Field("Forward", &FProjectileObject::Forward),
                  Field("bDestroyAfterImpact", &FProjectileObject::bDestroyAfterImpact),
                  Field("bSecondaryDamage", &FProjectileObject::bSecondaryDamage),
                  Field("bApplyImpulse", &FProjectileObject::bApplyImpulse));
}
constexpr auto JsonFieldsOf(const FSpawnedObject*) {
    using namespace Lumo::JsonFields;
    return Record("FSpawnedObject", Field("Tag", &FSpawnedObject::Tag),
                  Field("Sprite", &FSpawnedObject::Sprite), Field("Radius", &FSpawnedObject::Radius).Min(0),
                  Field("Size", &FSpawnedObject::Size),
                  Field("DamageLifetime", &FSpawnedObject::DamageLifetime).Min(0),
                  Field("Lifetime", &FSpawnedObject::Lifetime).Min(0),
                  Field("bApplyImpulse", &FSpawnedObject::bApplyImpulse),
                  Field("ShakeAmp", &FSpawnedObject::ShakeAmp).Min(0),
                  Field("ShakeTime", &FSpawnedObject::ShakeTime).Min(0));
}
constexpr auto JsonFieldsOf(const FFlashObject*) {
    using namespace Lumo::JsonFields;
    return Record("FFlashObject", Field("Tag", &FFlashObject::Tag), Field("Sprite", &FFlashObject::Sprite),
                  Field("Size", &FFlashObject::Size), Field("Lifetime", &FFlashObject::Lifetime).Min(0));
}
constexpr auto JsonFieldsOf(const WeaponObjectsSO*) {
    using namespace Lumo::JsonFields;
    return Record("WeaponObjectsSO", Field("PoolSize", &WeaponObjectsSO::PoolSize).Min(0),
                  Field<List>("Projectiles", &WeaponObjectsSO::Projectiles),
                  Field<List>("Spawned", &WeaponObjectsSO::Spawned),
                  Field<List>("Flashes", &WeaponObjectsSO::Flashes));
}

namespace WeaponPoolObjects {

inline constexpr const char* HurtTag = "BP_VFX_Hurt";
inline constexpr const char* HealTag = "BP_VFX_Heal";
inline constexpr const char* DamageNumberTag = "DamageHPVisual";

engine::ObjectTemplate ProjectileTemplate(const FProjectileObject& Look);
engine::ObjectTemplate SpawnedTemplate(const FSpawnedObject& Look);
engine::ObjectTemplate FlashTemplate(const FFlashObject& Look);
engine::ObjectTemplate DamageNumberTemplate();

// Pool descriptions for every projectile of the catalogue, the spawned objects, the flashes and the
// damage numbers (growing pools, so a busy battle never runs dry).
std::vector<Lumo::Pool> Pools(const ProjectilesSO& Projectiles, const WeaponObjectsSO& Looks);
// The same from the shipped content (the registry's projectiles and configs/WeaponObjects.json).
std::vector<Lumo::Pool> ContentPools();
// Lists the content's weapon pools with a scene's pool (built when it initialises).
void AddPools(Lumo::TheObjectPool& Pool);

// Problems of the looks against the catalogue, one line each ("WeaponObjects: ..."): entries for
// unknown projectiles, sizes that are not positive, on-destroy tags without a spawned object.
std::vector<std::string> Check(const WeaponObjectsSO& Looks, const ProjectilesSO& Projectiles);

} // namespace WeaponPoolObjects

} // namespace Orb
