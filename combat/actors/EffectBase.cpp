/*
 * Supplies default behaviour for effects: InitVals copies the record, Activate stores the owner
 * and Update counts down, while the other hooks do nothing or return true.
 */
#include "combat/actors/EffectBase.h"

#include "combat/actors/CombatPawn.h"

namespace Orb {

bool EffectBase::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    return true;
}

bool EffectBase::OnAdd(engine::Ref<CombatPawn> /*OwnerPawn*/) {
    return true;
}

void EffectBase::OnEffectUpdate() {}

void EffectBase::Update(float DeltaTime) {
    // Stops at or below zero: 0.1 left minus a 0.25 step stays at -0.15.
    if (DurationLeft > 0) {
        DurationLeft -= DeltaTime;
    }
}

void EffectBase::Tick() {}

void EffectBase::OnPawnDead() {}

bool EffectBase::OnRemove() {
    return true;
}

void EffectBase::InitVals(const FEffect& EffectData) {
    Data = EffectData;
    bTicking = Data.bTicking;
    DurationLeft = Data.Duration;
    // Keeps the full length while DurationLeft shrinks.
    OverallDuration = Data.Duration;
}

} // namespace Orb
