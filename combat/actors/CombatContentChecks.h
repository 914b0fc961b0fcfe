#pragma once
// Content checks of the combat catalogues: effects, skills, guns and projectiles. Each returns one line
// per problem ("<asset>: <problem>"), empty when the content is sound.

#include "combat/actors/FEffect.h"
#include "combat/actors/FGun.h"
#include "combat/actors/FSkill.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Orb::ContentChecks {

// Active skills the game's code uses by UID.
inline constexpr std::array<std::string_view, 6> RequiredActiveSkills{
    "DASH", "INVULNERABILITY", "FULL_HEAL", "INSTANT_RELOADING", "MINES", "INVISIBILITY"};
// Effects the game's code and content name by UID (orbs, heal pickups, supply point heal, boss armour,
// the safe area's damage).
inline constexpr std::array<std::string_view, 5> RequiredEffects{"Experience", "Heal", "FullHeal",
                                                                 "HugeArmor", "DangerZone"};
// The gun every pawn carries.
inline constexpr std::string_view RequiredGun = "MELEE_GUN";

// One effect record: a known implementation key with the values it needs.
void CheckEffectRecord(const FEffect& E, const std::string& Where, std::vector<std::string>& Problems);
// An effect used by a skill or a setting: a sound record whose UID is in the catalogue.
void CheckEffectReference(const FEffect& E, const EffectsConfigSO* Catalogue, const std::string& Where,
                          std::vector<std::string>& Problems);

std::vector<std::string> CheckEffects(const EffectsConfigSO& Effects, const std::string& Asset);
std::vector<std::string> CheckSkills(const AllSkillsSO& Skills, const EffectsConfigSO* Effects,
                                     const std::string& Asset);
std::vector<std::string> CheckGuns(const GunsSO& Guns, const ProjectilesSO* Projectiles,
                                   const std::string& Asset);
std::vector<std::string> CheckProjectiles(const ProjectilesSO& Projectiles, const std::string& Asset);

} // namespace Orb::ContentChecks
