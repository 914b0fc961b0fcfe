#pragma once
// The behaviour of one applied effect: made from its record by the factory, activated on a pawn,
// counted down, ticked once a second when it ticks, and reversed when removed.

#include "combat/actors/FEffect.h"
#include "engine/object/Ref.h"

namespace Orb {

class CombatPawn;

class EffectBase {
public:
    FEffect Data;
    engine::Ref<CombatPawn> Owner;
    // Copied from Data.
    bool bTicking = false;
    float DurationLeft = 0;
    float OverallDuration = 1.f;

    EffectBase() = default;
    virtual ~EffectBase() = default;
    EffectBase(const EffectBase&) = delete;
    EffectBase& operator=(const EffectBase&) = delete;

    virtual bool Activate(engine::Ref<CombatPawn> OwnerPawn);
    virtual bool OnAdd(engine::Ref<CombatPawn> OwnerPawn);
    // A unique running effect was extended.
    virtual void OnEffectUpdate();
    virtual void Update(float DeltaTime);
    virtual void Tick();
    virtual void OnPawnDead();
    virtual bool OnRemove();
    virtual void InitVals(const FEffect& EffectData);
};

} // namespace Orb
