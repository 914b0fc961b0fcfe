#include "combat/actors/EffectDeltaHP.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "engine/core/Math.h"

#include <cmath>

namespace Orb {

namespace {

// Up to 1 in size the value is a share of the maximum, above it hit points.
int ChangeFor(float Value, int MaxHP) {
    // The share is taken in float: -0.05 x 130 is the float tie -6.5 and rounds to -6.
    return std::fabs(Value) <= 1.f ? engine::math::RoundToEven(Value * static_cast<float>(MaxHP))
                                   : engine::math::RoundToEven(Value);
}

} // namespace

bool EffectDeltaHP::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    Apply();
    return true;
}

void EffectDeltaHP::Tick() {
    if (DurationLeft > 0) {
        Apply();
    }
}

void EffectDeltaHP::Apply() {
    CombatPawn* Pawn = Owner.Get();
    if (!Pawn || !Pawn->Health || Data.FVals.empty()) {
        return;
    }
    DeltaHP = ChangeFor(Data.FVals[0], Pawn->Health->MaxHP);
    Pawn->Health->DeltaHP(DeltaHP, Pawn->FCPlayer->UID);
}

} // namespace Orb
