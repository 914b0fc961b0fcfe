#include "combat/actors/EffectMaxHPMF.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>

namespace Orb {

namespace {

// The new maximum, then the HP that keeps the health percentage, through a normal HP change so the
// change shows. A maximum never drops below 1: the health divides by it.
void Rescale(Health& HP, bool bAbsVal, float Amount, bool bAdding) {
    const float Percent = HP.Percent;
    const int MaxHP = HP.MaxHP;
    int NewMax = 0;
    if (bAbsVal) {
        const int Delta = engine::math::TruncToInt(Amount);
        NewMax = bAdding ? engine::math::AddSaturated(MaxHP, Delta)
                         : engine::math::SubtractSaturated(MaxHP, Delta);
    } else {
        // Products in float, as the factors are authored.
        NewMax = bAdding ? engine::math::RoundToEven(Amount * static_cast<float>(MaxHP))
                         : engine::math::RoundToEven(static_cast<float>(MaxHP) / Amount);
    }
    HP.MaxHP = std::max(1, NewMax);
    const int Target = engine::math::RoundToEven(Percent * static_cast<float>(HP.MaxHP));
    HP.DeltaHP(engine::math::SubtractSaturated(Target, HP.HP), -1);
}

} // namespace

bool EffectMaxHPMF::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->Health && HPDeltaAmount != 0) {
        Rescale(*Pawn->Health, bAbsVal, HPDeltaAmount, true);
    }
    return true;
}

bool EffectMaxHPMF::OnAdd(engine::Ref<CombatPawn> OwnerPawn) {
    return EffectBase::OnAdd(OwnerPawn);
}

bool EffectMaxHPMF::OnRemove() {
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->Health && HPDeltaAmount != 0) {
        Rescale(*Pawn->Health, bAbsVal, HPDeltaAmount, false);
    }
    return true;
}

void EffectMaxHPMF::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (Data.FVals.size() < 2) {
        engine::Log::Error("MAXHP_MF needs a mode and an amount: " + Data.UID + " changes nothing");
        return;
    }
    bAbsVal = Data.FVals[0] == 0;
    HPDeltaAmount = Data.FVals[1];
    if (!bAbsVal && HPDeltaAmount <= 0) {
        // A factor that is not positive could not be divided out again.
        engine::Log::Error("MAXHP_MF factor must be positive: " + Data.UID + " changes nothing");
        HPDeltaAmount = 0;
    }
}

} // namespace Orb
