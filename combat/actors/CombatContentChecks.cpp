/*
 * Checks catalogue records for values that the combat code could not use and collects readable
 * problem lines. The catalogue checks share one pattern: walk the records, remember their UIDs in
 * a set to find duplicates, then look for the entries that must exist. Skills pass their embedded
 * effects through the same record check as the effects catalogue, and guns are compared with the
 * projectiles they name. An optional catalogue may be null, which skips just the cross-checks
 * against it.
 */
#include "combat/actors/CombatContentChecks.h"

#include <set>

namespace Orb::ContentChecks {

namespace {
// Implementation keys that read FVals[0].
bool NeedsNumber(std::string_view Impl) {
    // MAXHP_MF is left out because it needs two values and has its own check.
    return Impl == EffectImpl::ADD_LIFE || Impl == EffectImpl::ARMOR_MF || Impl == EffectImpl::DMG_MF ||
           Impl == EffectImpl::SPEED_MF || Impl == EffectImpl::ADD_SKILL || Impl == EffectImpl::ADD_XP ||
           Impl == EffectImpl::DELTA_HP || Impl == EffectImpl::RANGE_MF || Impl == EffectImpl::RELOAD_MF;
}

// Multipliers that are divided out again on removal.
bool IsDividedOut(std::string_view Impl) {
    // A factor of 0 would wipe out the running value, and dividing by it later could not bring
    // that value back.
    return Impl == EffectImpl::DMG_MF || Impl == EffectImpl::SPEED_MF || Impl == EffectImpl::RANGE_MF ||
           Impl == EffectImpl::RELOAD_MF;
}
} // namespace

void CheckEffectRecord(const FEffect& E, const std::string& Where, std::vector<std::string>& Problems) {
    const std::string What = Where + ": effect " + E.UID;
    // An empty UID is reported but does not stop the other checks on the record.
    if (E.UID.empty()) {
        Problems.push_back(Where + ": an effect without UID");
    }
    if (!EffectImpl::IsKnown(E.ImplUID)) {
        Problems.push_back(What + " has unknown ImplUID '" + E.ImplUID + "'");
        // The later checks depend on a known key, so a record with an unknown one gets no further
        // lines, not even about ticking.
        return;
    }
    if (NeedsNumber(E.ImplUID) && E.FVals.empty()) {
        Problems.push_back(What + " (" + E.ImplUID + ") needs a value in FVals");
    }
    // The emptiness test guards FVals[0]; a missing value has already been reported above.
    if (IsDividedOut(E.ImplUID) && !E.FVals.empty() && E.FVals[0] == 0) {
        Problems.push_back(What + " (" + E.ImplUID + ") must not have the factor 0");
    }
    if (E.ImplUID == EffectImpl::MAXHP_MF) {
        if (E.FVals.size() < 2) {
            Problems.push_back(What + " (MAXHP_MF) needs two values: mode and amount");
        } else if (E.FVals[0] != 0 && E.FVals[1] == 0) {
            Problems.push_back(What + " (MAXHP_MF) must not have the factor 0");
        }
    }
    if ((E.ImplUID == EffectImpl::SPAWN_OBJECT || E.ImplUID == EffectImpl::ANIM_TRIGGER) && E.SVals.empty()) {
        Problems.push_back(What + " (" + E.ImplUID + ") needs a name in SVals");
    }
    if (E.bTicking && E.Duration <= 0) {
        Problems.push_back(What + " ticks but has no duration, so it never ticks");
    }
}

void CheckEffectReference(const FEffect& E, const EffectsConfigSO* Catalogue, const std::string& Where,
                          std::vector<std::string>& Problems) {
    CheckEffectRecord(E, Where, Problems);
    // Only the UID is looked up, so differences between this copy and the catalogue's record go
    // unnoticed. An empty UID is skipped here because the record check has already reported it.
    if (Catalogue && !E.UID.empty() && !Catalogue->Get(E.UID)) {
        Problems.push_back(Where + ": effect " + E.UID + " is not in the effects catalogue");
    }
}

std::vector<std::string> CheckEffects(const EffectsConfigSO& Effects, const std::string& Asset) {
    std::vector<std::string> Problems;
    std::set<std::string> Seen;
    for (const FEffect& E : Effects.Data) {
        CheckEffectRecord(E, Asset, Problems);
        // The insert fails when the UID is already in the set, so three records with one UID give
        // two lines. Empty UIDs stay out of the set and are not reported as duplicates.
        if (!E.UID.empty() && !Seen.insert(E.UID).second) {
            Problems.push_back(Asset + ": effect " + E.UID + " is defined twice");
        }
    }
    // This must follow the loop, since Seen is complete only then.
    for (const std::string_view Needed : RequiredEffects) {
        if (!Seen.contains(std::string(Needed))) {
            Problems.push_back(Asset + ": the effect " + std::string(Needed) + " is missing");
        }
    }
    return Problems;
}

std::vector<std::string> CheckSkills(const AllSkillsSO& Skills, const EffectsConfigSO* Effects,
                                     const std::string& Asset) {
    std::vector<std::string> Problems;
    std::set<std::string> Seen;
    for (const FSkill& S : Skills.Skills) {
        const std::string Where = Asset + ": skill " + S.UID;
        if (S.UID.empty()) {
            Problems.push_back(Asset + ": a skill without UID");
        } else if (!Seen.insert(S.UID).second) {
            Problems.push_back(Where + " is defined twice");
        }
        // The comparison catches both mismatches: an active skill of another type, and a type D
        // skill that is not active.
        if (S.bActive != (S.Type == FSkill::EType::D)) {
            Problems.push_back(Where + ": active skills and only they must have type D");
        }
        if (S.bActive && S.Cooldown <= 0) {
            Problems.push_back(Where + ": an active skill needs a cooldown");
        }
        if (S.MaxAmount < 1) {
            Problems.push_back(Where + ": MaxAmount must be at least 1");
        }
        if (S.Weight < 0) {
            Problems.push_back(Where + ": negative weight");
        }
        if (S.Sprite.empty()) {
            Problems.push_back(Where + " has no icon");
        }
        if (S.Effects.empty()) {
            Problems.push_back(Where + " applies no effect");
        }
        for (const FEffect& E : S.Effects) {
            CheckEffectReference(E, Effects, Where, Problems);
        }
    }
    // A required skill that exists but is passive gets its own message, so the two cases can be
    // told apart.
    for (const std::string_view Needed : RequiredActiveSkills) {
        const FSkill* S = Skills.Get(std::string(Needed));
        if (!S) {
            Problems.push_back(Asset + ": the active skill " + std::string(Needed) + " is missing");
        } else if (!S->bActive) {
            Problems.push_back(Asset + ": the skill " + std::string(Needed) + " must be active");
        }
    }
    for (const auto* Colors : {&Skills.AColors, &Skills.BColors, &Skills.CColors, &Skills.DColors}) {
        if (Colors->size() != 4) {
            Problems.push_back(Asset + ": every colour list needs 4 colours");
            // One line covers all four lists, however many have the wrong size.
            break;
        }
    }
    return Problems;
}

std::vector<std::string> CheckGuns(const GunsSO& Guns, const ProjectilesSO* Projectiles,
                                   const std::string& Asset) {
    std::vector<std::string> Problems;
    std::set<std::string> Seen;
    for (const FGun& G : Guns.Data) {
        const std::string Where = Asset + ": gun " + G.ID;
        if (G.ID.empty()) {
            Problems.push_back(Asset + ": a gun without ID");
        } else if (!Seen.insert(G.ID).second) {
            Problems.push_back(Where + " is defined twice");
        }
        if (G.FireCooldown <= 0) {
            Problems.push_back(Where + ": FireCooldown must be positive");
        }
        if (G.Shots.empty()) {
            Problems.push_back(Where + " has no shots");
        }
        for (const FShotData& Shot : G.Shots) {
            if (Shot.BulletUID.empty()) {
                // An empty BulletUID is reported as such and not looked up, which avoids a second
                // line for the same shot.
                Problems.push_back(Where + ": a shot without BulletUID");
            } else if (Projectiles && !Projectiles->GetProjectile(Shot.BulletUID)) {
                Problems.push_back(Where + " shoots unknown projectile " + Shot.BulletUID);
            }
            // A delay of 0 is allowed.
            if (Shot.Delay < 0) {
                Problems.push_back(Where + ": negative shot delay");
            }
        }
    }
    const FGun* Melee = Guns.GetGun(std::string(RequiredGun));
    if (!Melee) {
        // A melee gun without shots was already reported in the loop; the test here also keeps
        // front() from being called on an empty list.
        Problems.push_back(Asset + ": the gun " + std::string(RequiredGun) + " is missing");
    } else if (!Melee->Shots.empty() && Projectiles) {
        // A form's damage is divided by this projectile's damage.
        const FProjectile* First = Projectiles->GetProjectile(Melee->Shots.front().BulletUID);
        // An unknown projectile was reported above, so only a known one with zero damage adds a
        // line, as it would make the divisor 0.
        if (First && First->Damage == 0) {
            Problems.push_back(Asset + ": the first projectile of " + std::string(RequiredGun) +
                               " must deal damage");
        }
    }
    return Problems;
}

std::vector<std::string> CheckProjectiles(const ProjectilesSO& Projectiles, const std::string& Asset) {
    std::vector<std::string> Problems;
    std::set<std::string> Seen;
    for (const FProjectile& P : Projectiles.AllProjectiles) {
        const std::string Where = Asset + ": projectile " + P.UID;
        if (P.UID.empty()) {
            Problems.push_back(Asset + ": a projectile without UID");
        } else if (!Seen.insert(P.UID).second) {
            Problems.push_back(Where + " is defined twice");
        }
        if (P.Speed < 0 || P.Range < 0 || P.Lifetime < 0) {
            Problems.push_back(Where + ": speed, range and lifetime must not be negative");
        }
        // Without both speed and range, only a lifetime can end the projectile. Speed 0, range 10
        // and lifetime 0 is reported; speed 5, range 10 and lifetime 0 passes.
        if ((P.Speed == 0 || P.Range == 0) && P.Lifetime <= 0) {
            Problems.push_back(Where + " does not fly and needs a lifetime");
        }
    }
    return Problems;
}

} // namespace Orb::ContentChecks
