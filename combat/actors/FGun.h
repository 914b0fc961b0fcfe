#pragma once
// Gun, shot and projectile records and their catalogues, looked up by key (first match).
// Content: configs/AllGuns.json {"Data":[FGun]} with FGun {"ID","Type","FireCooldown","DamageMF","Shots"}
// and FShotData {"BulletUID","ScatterAngle","bRndAngle","Delay"};
// configs/AllProjectiles.json {"AllProjectiles":[FProjectile]} with FProjectile
// {"UID","Damage","Speed","Range","Lifetime","SpawnOnDestroy"}.
// "Type" is written by name ("MELEE", "RANGE"); numbers are accepted.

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
void to_json(nlohmann::ordered_json& J, const FShotData& S);
void from_json(const nlohmann::ordered_json& J, FShotData& S);
void to_json(nlohmann::ordered_json& J, const FGun& G);
void from_json(const nlohmann::ordered_json& J, FGun& G);
void to_json(nlohmann::ordered_json& J, const FProjectile& P);
void from_json(const nlohmann::ordered_json& J, FProjectile& P);
void to_json(nlohmann::ordered_json& J, const GunsSO& S);
void from_json(const nlohmann::ordered_json& J, GunsSO& S);
void to_json(nlohmann::ordered_json& J, const ProjectilesSO& S);
void from_json(const nlohmann::ordered_json& J, ProjectilesSO& S);

} // namespace Orb
