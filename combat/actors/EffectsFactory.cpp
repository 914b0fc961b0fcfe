/*
 * Turns an effect's data into a ready object: the implementation name picks a class, the new
 * object reads its values through InitVals, and the caller receives sole ownership. Nothing is
 * activated here; that happens once the object has been handed to an EffectsController and its
 * queue is worked through. A missing or unknown name gives null, which ApplyEffect ignores.
 */
#include "combat/actors/EffectsFactory.h"

#include "combat/actors/EffectAddLife.h"
#include "combat/actors/EffectAddSkill.h"
#include "combat/actors/EffectAddXP.h"
#include "combat/actors/EffectAnimationTrigger.h"
#include "combat/actors/EffectArmor.h"
#include "combat/actors/EffectDamageMF.h"
#include "combat/actors/EffectDeltaHP.h"
#include "combat/actors/EffectInstantReloading.h"
#include "combat/actors/EffectInvisibility.h"
#include "combat/actors/EffectMaxHPMF.h"
#include "combat/actors/EffectRangeMF.h"
#include "combat/actors/EffectReloadSpeed.h"
#include "combat/actors/EffectSpawnObject.h"
#include "combat/actors/EffectSpeedMF.h"
#include "engine/core/Log.h"

namespace Orb {

namespace {

// Each call builds a new object, which matters because effects keep state of their own, such as
// the owner and the factor to divide out. A new kind needs its own branch here, or its effects end
// in the error logged by GetImplementation.
std::unique_ptr<EffectBase> Make(std::string_view ImplUID) {
    if (ImplUID == EffectImpl::ADD_LIFE) {
        return std::make_unique<EffectAddLife>();
    }
    if (ImplUID == EffectImpl::ARMOR_MF) {
        return std::make_unique<EffectArmor>();
    }
    if (ImplUID == EffectImpl::DMG_MF) {
        return std::make_unique<EffectDamageMF>();
    }
    if (ImplUID == EffectImpl::ANIM_TRIGGER) {
        return std::make_unique<EffectAnimationTrigger>();
    }
    if (ImplUID == EffectImpl::MAXHP_MF) {
        return std::make_unique<EffectMaxHPMF>();
    }
    if (ImplUID == EffectImpl::SPEED_MF) {
        return std::make_unique<EffectSpeedMF>();
    }
    if (ImplUID == EffectImpl::SPAWN_OBJECT) {
        return std::make_unique<EffectSpawnObject>();
    }
    if (ImplUID == EffectImpl::ADD_SKILL) {
        return std::make_unique<EffectAddSkill>();
    }
    if (ImplUID == EffectImpl::INVISIBILITY) {
        return std::make_unique<EffectInvisibility>();
    }
    if (ImplUID == EffectImpl::ADD_XP) {
        return std::make_unique<EffectAddXP>();
    }
    if (ImplUID == EffectImpl::DELTA_HP) {
        return std::make_unique<EffectDeltaHP>();
    }
    if (ImplUID == EffectImpl::RANGE_MF) {
        return std::make_unique<EffectRangeMF>();
    }
    if (ImplUID == EffectImpl::INSTANT_RELOADING) {
        return std::make_unique<EffectInstantReloading>();
    }
    if (ImplUID == EffectImpl::RELOAD_MF) {
        return std::make_unique<EffectReloadSpeed>();
    }
    return nullptr;
}

} // namespace

std::unique_ptr<EffectBase> EffectsFactory::GetImplementation(const FEffect* Data) {
    if (!Data || Data->ImplUID.empty()) {
        return nullptr;
    }
    std::unique_ptr<EffectBase> Effect = Make(Data->ImplUID);
    if (!Effect) {
        // Content names a kind this build does not know: say which, apply nothing.
        engine::Log::Error("Unknown effect implementation " + Data->ImplUID + " of effect " + Data->UID +
                           ": nothing applied");
        return nullptr;
    }
    // This must come before Activate: a DMG_MF factor of 0, for example, is replaced with 1 here,
    // so that OnRemove does not divide by zero.
    Effect->InitVals(*Data);
    return Effect;
}

} // namespace Orb
