/*
 * Finds guns and projectiles by key with a linear scan of their authored vectors, and converts the
 * gun enums to and from JSON by name. Both lookups go through one template that takes the key as a
 * pointer to member. No index is built, so nothing has to run before a lookup and changes to the
 * vectors show at once.
 */
#include "combat/actors/FGun.h"

#include "core/ConfigJson.h"
#include "core/EnumJson.h"
#include "core/JsonFields.h"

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
    // The result points into the caller's vector, so growing or reordering that list invalidates
    // it.
    const auto It = std::find_if(List.begin(), List.end(), [&](const T& E) { return E.*K == Wanted; });
    return It == List.end() ? nullptr : &*It;
}
} // namespace

FGun FGun::NoWeapon() {
    FGun Gun;
    Gun.ID = "NONE";
    Gun.FireCooldown = 5;
    // Type and DamageMF keep their defaults, MELEE and 1.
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

} // namespace Orb
