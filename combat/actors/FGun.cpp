#include "combat/actors/FGun.h"

#include "core/ConfigJson.h"
#include "core/EnumJson.h"
#include "items/JsonFields.h"

#include <algorithm>

namespace Orb {

namespace {
constexpr EnumJson::Names<FGun::EType, 2> kTypeNames{
    {{FGun::EType::MELEE, "MELEE"}, {FGun::EType::RANGE, "RANGE"}}};
constexpr EnumJson::Names<FGun::ERange, 4> kRangeNames{{{FGun::ERange::SHORT, "SHORT"},
                                                        {FGun::ERange::NORMAL, "NORMAL"},
                                                        {FGun::ERange::LONG, "LONG"},
                                                        {FGun::ERange::VERY_LONG, "VERY_LONG"}}};

template <class T, class Key>
const T* FindFirst(const std::vector<T>& List, const std::string& Wanted, Key K) {
    if (Wanted.empty()) {
        return nullptr;
    }
    const auto It = std::find_if(List.begin(), List.end(), [&](const T& E) { return E.*K == Wanted; });
    return It == List.end() ? nullptr : &*It;
}
} // namespace

FGun FGun::NoWeapon() {
    FGun Gun;
    Gun.ID = "NONE";
    Gun.FireCooldown = 5;
    Gun.Shots.push_back(FShotData{.BulletUID = "NoWeapon"});
    return Gun;
}

const FGun* GunsSO::GetGun(const std::string& ID) const {
    return FindFirst(Data, ID, &FGun::ID);
}

const FProjectile* ProjectilesSO::GetProjectile(const std::string& UID) const {
    return FindFirst(AllProjectiles, UID, &FProjectile::UID);
}

void to_json(nlohmann::ordered_json& J, const FGun::EType& T) {
    J = EnumJson::ToJson(kTypeNames, T);
}

void from_json(const nlohmann::ordered_json& J, FGun::EType& T) {
    T = EnumJson::FromJson(kTypeNames, J, "FGun.EType");
}

void to_json(nlohmann::ordered_json& J, const FGun::ERange& R) {
    J = EnumJson::ToJson(kRangeNames, R);
}

void from_json(const nlohmann::ordered_json& J, FGun::ERange& R) {
    R = EnumJson::FromJson(kRangeNames, J, "FGun.ERange");
}

void to_json(nlohmann::ordered_json& J, const FShotData& S) {
    J = nlohmann::ordered_json{{"BulletUID", S.BulletUID},
                               {"ScatterAngle", S.ScatterAngle},
                               {"bRndAngle", S.bRndAngle},
                               {"Delay", S.Delay}};
}

void from_json(const nlohmann::ordered_json& J, FShotData& S) {
    FShotData Parsed;
    if (Lumo::JsonFields::IsRecord(J, "FShotData")) {
        Lumo::JsonFields::Read(J, "BulletUID", Parsed.BulletUID);
        ConfigJson::ReadFloat(J, "ScatterAngle", Parsed.ScatterAngle);
        Lumo::JsonFields::Read(J, "bRndAngle", Parsed.bRndAngle);
        ConfigJson::ReadFloat(J, "Delay", Parsed.Delay);
    }
    S = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const FGun& G) {
    J = nlohmann::ordered_json{{"ID", G.ID},
                               {"Type", G.Type},
                               {"FireCooldown", G.FireCooldown},
                               {"DamageMF", G.DamageMF},
                               {"Shots", G.Shots}};
}

void from_json(const nlohmann::ordered_json& J, FGun& G) {
    FGun Parsed;
    if (Lumo::JsonFields::IsRecord(J, "FGun")) {
        Lumo::JsonFields::Read(J, "ID", Parsed.ID);
        EnumJson::Read(J, "Type", kTypeNames, Parsed.Type);
        ConfigJson::ReadFloat(J, "FireCooldown", Parsed.FireCooldown);
        ConfigJson::ReadFloat(J, "DamageMF", Parsed.DamageMF);
        ConfigJson::ReadList(J, "Shots", Parsed.Shots);
    }
    G = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const FProjectile& P) {
    J = nlohmann::ordered_json{{"UID", P.UID},           {"Damage", P.Damage},
                               {"Speed", P.Speed},       {"Range", P.Range},
                               {"Lifetime", P.Lifetime}, {"SpawnOnDestroy", P.SpawnOnDestroy}};
}

void from_json(const nlohmann::ordered_json& J, FProjectile& P) {
    FProjectile Parsed;
    if (Lumo::JsonFields::IsRecord(J, "FProjectile")) {
        Lumo::JsonFields::Read(J, "UID", Parsed.UID);
        ConfigJson::ReadFloat(J, "Damage", Parsed.Damage);
        ConfigJson::ReadFloat(J, "Speed", Parsed.Speed);
        ConfigJson::ReadFloat(J, "Range", Parsed.Range);
        ConfigJson::ReadFloat(J, "Lifetime", Parsed.Lifetime);
        Lumo::JsonFields::Read(J, "SpawnOnDestroy", Parsed.SpawnOnDestroy);
    }
    P = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const GunsSO& S) {
    J = nlohmann::ordered_json{{"Data", S.Data}};
}

void from_json(const nlohmann::ordered_json& J, GunsSO& S) {
    GunsSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "GunsSO")) {
        ConfigJson::ReadList(J, "Data", Parsed.Data);
    }
    S = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const ProjectilesSO& S) {
    J = nlohmann::ordered_json{{"AllProjectiles", S.AllProjectiles}};
}

void from_json(const nlohmann::ordered_json& J, ProjectilesSO& S) {
    ProjectilesSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "ProjectilesSO")) {
        ConfigJson::ReadList(J, "AllProjectiles", Parsed.AllProjectiles);
    }
    S = std::move(Parsed);
}

} // namespace Orb
