/*
 * Lends a pooled visual to a pawn: fetches it by tag at the pawn's position, makes it follow, then
 * sets how long it stays out.
 */
#include "combat/actors/EffectVFX.h"

#include "combat/actors/CombatPawn.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"
#include "ui/Follower.h"

namespace Orb {

engine::GameObject* EffectVFX::TakeFollowing(const std::string& Tag, CombatPawn& Pawn, float Lifetime) {
    engine::GameObject* VFX =
        Lumo::TheObjectPool::Get(Tag, Pawn.transform().Position(), engine::Vec3{}, true);
    if (!VFX) {
        return nullptr;
    }
    // A reused object may still have its Follower, which is then pointed at the new pawn.
    VFX->GetOrAddComponent<Follower>()->Follow(&Pawn.gameObject());
    SetLifetime(*VFX, Lifetime);
    return VFX;
}

void EffectVFX::SetLifetime(engine::GameObject& VFX, float Lifetime) {
    if (auto* Pooled = VFX.GetComponent<Lumo::PoolObject>()) {
        Pooled->Lifetime = Lifetime;
    }
}

} // namespace Orb
