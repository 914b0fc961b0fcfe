#include "combat/actors/EffectSpawnObject.h"

#include "combat/actors/ApplyEffectTrigger.h"
#include "combat/actors/CombatPawn.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "services/TheObjectPool.h"

namespace Orb {

bool EffectSpawnObject::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    CombatPawn* Pawn = Owner.Get();
    if (!Pawn) {
        return true;
    }
    const engine::Vec3 Position = Pawn->transform().Position();
    const engine::Vec3 Rotation{0, 0, Pawn->transform().WorldRotationZ()};
    for (const std::string& Tag : ObjectsUIDToSpawn) {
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
    }
    return true;
}

void EffectSpawnObject::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    ObjectsUIDToSpawn = Data.SVals;
}

} // namespace Orb
