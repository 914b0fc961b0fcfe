/*
 * Scales the movement component's speed by a factor, divides it out again on removal, and copies
 * each result to a bot's navigation agent. Strong factors also put a pooled trail on the pawn,
 * with the effect's remaining duration as its lifetime.
 */
#include "combat/actors/EffectSpeedMF.h"

#include "combat/actors/AIAgent.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/EffectTemplates.h"
#include "combat/actors/EffectVFX.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"

namespace Orb {

namespace {

// A bot walks through its navigation agent, which keeps a speed of its own.
void SyncAgent(CombatPawn& Pawn) {
    // The agent gets the finished speed rather than the factor, so this must be called after
    // MoveComp->Speed has changed.
    if (Pawn.AIAgent && Pawn.AIAgent->NMAgent && Pawn.MoveComp) {
        Pawn.AIAgent->NMAgent->SetSpeed(Pawn.MoveComp->Speed);
    }
}

} // namespace

bool EffectSpeedMF::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    CombatPawn* Pawn = Owner.Get();
    if (!Pawn) {
        return true;
    }
    // Both bounds are strict: a factor of 0.4 shows the slowdown, 2.5 the dash, while 0.5, 1 and 2
    // show nothing.
    if (SpeedMF < 0.5f) {
        EffectVFX::TakeFollowing(EffectTemplates::SlowingDownVFX, *Pawn, DurationLeft);
    } else if (SpeedMF > 2.f) {
        EffectVFX::TakeFollowing(EffectTemplates::DashVFX, *Pawn, DurationLeft);
    }
    if (Pawn->MoveComp) {
        Pawn->MoveComp->Speed *= SpeedMF;
        SyncAgent(*Pawn);
    }
    return true;
}

bool EffectSpeedMF::OnRemove() {
    if (CombatPawn* Pawn = Owner.Get(); Pawn && Pawn->MoveComp) {
        Pawn->MoveComp->Speed /= SpeedMF;
        SyncAgent(*Pawn);
    }
    return true;
}

void EffectSpeedMF::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.FVals.empty()) {
        SpeedMF = Data.FVals[0];
    }
    if (SpeedMF <= 0) {
        // Could never be divided out again.
        engine::Log::Error("SPEED_MF factor must be positive: " + Data.UID + " changes nothing");
        SpeedMF = 1.f;
    }
}

} // namespace Orb
