#include "combat/actors/EffectArmor.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/EffectTemplates.h"
#include "combat/actors/EffectVFX.h"
#include "combat/actors/Health.h"
#include "core/TimerLabel.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "ui/Follower.h"

namespace Orb {

namespace {

void StartTimer(engine::GameObject& VFX, float Seconds) {
    if (auto* Label = VFX.GetComponentInChildren<Lumo::TimerLabel>(true)) {
        Label->BeginPlay(engine::math::RoundToEven(Seconds));
    }
}

} // namespace

bool EffectArmor::Activate(engine::Ref<CombatPawn> OwnerPawn) {
    Owner = OwnerPawn;
    CombatPawn* Pawn = Owner.Get();
    if (!Pawn || !Pawn->Health) {
        return true;
    }
    if (ArmorMFAmount == 0) {
        // Invulnerable: a bubble with a countdown of the whole duration.
        if (engine::GameObject* Bubble =
                EffectVFX::TakeFollowing(EffectTemplates::InvulnerabilityVFX, *Pawn, OverallDuration)) {
            const float Size = 2.f * Pawn->transform().LocalScale().x;
            Bubble->transform().SetLocalScale({Size, Size, Size});
            StartTimer(*Bubble, OverallDuration);
            VFX = engine::MakeRef(Bubble);
        }
    }
    PrevArmorMFAmount = Pawn->Health->ArmorMF;
    Pawn->Health->ArmorMF = ArmorMFAmount * Pawn->Health->ArmorMF;
    return true;
}

void EffectArmor::OnEffectUpdate() {
    // A pool that lends its objects again when it runs short may have given the bubble to another
    // fighter meanwhile: only a bubble still riding on this pawn is ours to change.
    engine::GameObject* Bubble = VFX.Get();
    const Follower* Rides = Bubble ? Bubble->GetComponent<Follower>() : nullptr;
    const CombatPawn* Pawn = Owner.Get();
    if (Bubble && Rides && Pawn && Rides->FollowMe.Get() == &Pawn->gameObject()) {
        EffectVFX::SetLifetime(*Bubble, OverallDuration);
        StartTimer(*Bubble, DurationLeft);
    }
}

void EffectArmor::OnPawnDead() {
    DurationLeft = -1;
}

bool EffectArmor::OnRemove() {
    // What it found is put back, so a second armour that started on top of this one keeps nothing of
    // it; an armour that found invulnerability leaves the value alone.
    CombatPawn* Pawn = Owner.Get();
    if (Pawn && Pawn->Health && PrevArmorMFAmount != 0) {
        Pawn->Health->ArmorMF = PrevArmorMFAmount;
    }
    return true;
}

void EffectArmor::InitVals(const FEffect& EffectData) {
    EffectBase::InitVals(EffectData);
    if (!Data.FVals.empty()) {
        ArmorMFAmount = Data.FVals[0];
    }
}

} // namespace Orb
