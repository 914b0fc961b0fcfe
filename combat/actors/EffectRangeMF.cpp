/*
 * Multiplies the range of the pawn's guns and the camera's field of view by one factor, and by its
 * inverse on removal. With RangeMF 1.25 a range of 8 becomes 10, then times 0.8 is 8 again.
 */
#include "combat/actors/EffectRangeMF.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatPawn.h"
#include "combat/modes/CombatGameMode.h"
#include "engine/core/Log.h"

namespace Orb {

namespace {

// A null pawn is allowed: if it is gone by the time the effect ends, the camera factor is still
// taken back.
void Scale(CombatPawn* Pawn, float MF) {
    if (Pawn && Pawn->FirePower) {
        for (const engine::Ref<CombatGun>& Gun : Pawn->FirePower->Guns) {
            if (Gun) {
                Gun->Range *= MF;
            }
        }
    }
    // The camera follows whichever pawn carries the effect, as the game always did.
    if (CombatGameMode::Exist()) {
        CombatGameMode::I()->CameraFOVMF(MF);
    }
}

} // namespace

bool EffectRangeMF::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    Scale(Owner.Get(), RangeMF);
    return true;
}

bool EffectRangeMF::OnRemove() {
    Scale(Owner.Get(), 1.f / RangeMF);
    return true;
}

void EffectRangeMF::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.FVals.empty()) {
        RangeMF = Data.FVals[0];
    }
    if (RangeMF <= 0) {
        engine::Log::Error("RANGE_MF factor must be positive: " + Data.UID + " changes nothing");
        RangeMF = 1.f;
    }
}

} // namespace Orb
