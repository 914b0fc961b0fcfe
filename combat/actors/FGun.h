#pragma once
// Gun, shot and projectile records and their catalogues, looked up by key (first match).
// Content: configs/AllGuns.json {"Data":[FGun]} with FGun {"ID","Type","FireCooldown","DamageMF","Shots"}
// and FShotData {"BulletUID","ScatterAngle","bRndAngle","Delay"};
// configs/AllProjectiles.json {"AllProjectiles":[FProjectile]} with FProjectile
// {"UID","Damage","Speed","Range","Lifetime","SpawnOnDestroy"}.
// "Type" is written by name ("MELEE", "RANGE"); numbers are accepted.

#include "core/JsonRecord.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Orb {

struct FShotData {
    // Projectile UID, also the pooled object's tag.
    std::string BulletUID{};
    // Degrees, counter-clockwise.
    float ScatterAngle = 0;
    // Scatter drawn within +-ScatterAngle instead of fixed.
    bool bRndAngle = false;
    // Seconds to wait after this shot within a burst.
    float Delay = 0;

    bool operator==(const FShotData&) const = default;
};

struct FGun {
    enum class EType : int32_t { MELEE = 0, RANGE = 1 };
    // Authored only; nothing reads it.
    enum class ERange : int32_t { SHORT = 0, NORMAL = 1, LONG = 2, VERY_LONG = 3 };

    std::string ID{};
    EType Type = EType::MELEE;
    // Seconds between shots.
    float FireCooldown = 0;
    float DamageMF = 1;
    std::vector<FShotData> Shots{};

    // The stand-by gun used when no registry exists: "NONE", cooldown 5, one "NoWeapon" shot.
    static FGun NoWeapon();

    bool operator==(const FGun&) const = default;
};

struct FProjectile {
    std::string UID{};
    // Signed: negative hurts.
    float Damage = 0;
    // Units per second; 0 does not fly.
    float Speed = 0;
    // Becomes the gun's range.
    float Range = 0;
    // Seconds, for projectiles that do not fly.
    float Lifetime = 0;
    // Pooled tag spawned where the projectile ends; may be empty.
    std::string SpawnOnDestroy{};

    bool operator==(const FProjectile&) const = default;
};

class GunsSO {
public:
    std::vector<FGun> Data{};

    // The first gun with this ID; nullptr for an empty or unknown ID. Valid while this asset lives.
    const FGun* GetGun(const std::string& ID) const;
};

class ProjectilesSO {
public:
    std::vector<FProjectile> AllProjectiles{};

    // The first projectile with this UID; nullptr for an empty or unknown UID.
    const FProjectile* GetProjectile(const std::string& UID) const;
};

void to_json(nlohmann::ordered_json& J, const FGun::EType& T);
void from_json(const nlohmann::ordered_json& J, FGun::EType& T);
void to_json(nlohmann::ordered_json& J, const FGun::ERange& R);
void from_json(const nlohmann::ordered_json& J, FGun::ERange& R);
constexpr auto JsonFieldsOf(const FShotData*) {
    using namespace Lumo::JsonFields;
    return Record("FShotData", Field("BulletUID", &FShotData::BulletUID),
                  Field("ScatterAngle", &FShotData::ScatterAngle), Field("bRndAngle", &FShotData::bRndAngle),
                  Field("Delay", &FShotData::Delay).Min(0).Max(60));
}
constexpr auto JsonFieldsOf(const FGun*) {
    using namespace Lumo::JsonFields;
    return Record("FGun", Field("ID", &FGun::ID), Field("Type", &FGun::Type),
                  Field("FireCooldown", &FGun::FireCooldown).Min(0).Max(60),
                  Field("DamageMF", &FGun::DamageMF).Min(0), Field<List>("Shots", &FGun::Shots));
}
constexpr auto JsonFieldsOf(const FProjectile*) {
    using namespace Lumo::JsonFields;
    return Record("FProjectile", Field("UID", &FProjectile::UID), Field("Damage", &FProjectile::Damage),
                  Field("Speed", &FProjectile::Speed).Min(0), Field("Range", &FProjectile::Range).Min(0),
                  Field("Lifetime", &FProjectile::Lifetime).Min(0).Max(600),
                  Field("SpawnOnDestroy", &FProjectile::SpawnOnDestroy));
}
constexpr auto JsonFieldsOf(const GunsSO*) {
    return Lumo::JsonFields::Record("GunsSO",
                                    Lumo::JsonFields::Field<Lumo::JsonFields::List>("Data", &GunsSO::Data));
}
constexpr auto JsonFieldsOf(const ProjectilesSO*) {
    return Lumo::JsonFields::Record("ProjectilesSO", Lumo::JsonFields::Field<Lumo::JsonFields::List>(
                                                         "AllProjectiles", &ProjectilesSO::AllProjectiles));
}

} // namespace Orb
