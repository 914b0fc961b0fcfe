/*
 * Takes pooled objects by tag and places them at the pawn on activation. InitVals supplies the
 * tags from the record's strings; Activate walks them in order, gives trap components the owner's
 * UID and their damage, and hands the object to the combat environment.
 */
#include "combat/actors/EffectSpawnObject.h"

#include "combat/actors/ApplyEffectTrigger.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/SpawnObjectOnTrigger.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "services/TheObjectPool.h"

namespace Orb {

namespace {
// A laid trap hits with this share of its owner's maximum health.
constexpr float kTriggerDamageOfMaxHP = 0.35f;
} // namespace

bool EffectSpawnObject::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    CombatPawn* Pawn = Owner.Get();
    if (!Pawn) {
        return true;
    }
    const engine::Vec3 Position = Pawn->transform().Position();
    // Only the turn about Z is kept, so a tilt of the pawn does not carry over.
    const engine::Vec3 Rotation{0, 0, Pawn->transform().WorldRotationZ()};
    for (const std::string& Tag : ObjectsUIDToSpawn) {
        // An empty tag, or one the pool cannot serve, skips that entry alone; the rest still
        // spawn.
        if (Tag.empty()) {
            continue;
        }
        engine::GameObject* Spawned = Lumo::TheObjectPool::Get(Tag, Position, Rotation, true);
        if (!Spawned) {
            continue;
        }
        if (auto* Trigger = Spawned->GetComponent<ApplyEffectTrigger>()) {
            // A trap never acts on whoever laid it.
            Trigger->InstigatorID = Pawn->FCPlayer->UID;
        }
        if (auto* OnTrigger = Spawned->GetComponent<SpawnObjectOnTrigger>()) {
            OnTrigger->SetInstigator(Pawn->FCPlayer->UID);
            // Without Health the damage is set to 0; with a maximum of 200 it is 0.35 x 200 = 70.
            const int MaxHP = Pawn->Health ? Pawn->Health->MaxHP : 0;
            OnTrigger->SetDamage(kTriggerDamageOfMaxHP * static_cast<float>(MaxHP));
        }
        // Cleared with the battle.
        if (CombatGameMode::Exist()) {
            if (CombatEnvironment* Env = CombatGameMode::I()->Env.Get()) {
                Env->OnNewObjectSpawned(Spawned);
            }
        }
    }
    return true;
}

void EffectSpawnObject::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    ObjectsUIDToSpawn = Data.SVals;
}

} // namespace Orb
