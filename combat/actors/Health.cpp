/*
 * Keeps a pawn's hit points within 0 and MaxHP and turns each change into effects, a floating
 * number and an event. Hits come in from the trigger callback through TakeDamage, which scales
 * them by armour; direct changes come through DeltaHP. Both meet in InternalDeltaHP, where
 * clamping, the collider switch and the notification happen. BeginPlay has to run before Revive,
 * since Revive fills HP from the MaxHP read there.
 */
#include "combat/actors/Health.h"

#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/Damage.h"
#include "combat/actors/DamageVisual.h"
#include "core/PostProcessEffects.h"
#include "core/VibroController.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "meta/Evolution.h"
#include "meta/EvolutionForm.h"
#include "services/TheObjectPool.h"

#include <cmath>
#include <string>
#include <utility>

namespace Orb {

namespace {
// Push of a hit that applies an impulse.
constexpr float kHitImpulseSpeed = 35.f;
constexpr float kHitImpulseTime = 0.15f;
constexpr float kHurtVignetteSeconds = 0.25f;

} // namespace

void Health::Awake() {
    // A collider assigned beforehand is kept; the object's own circle is only the fallback.
    if (!HPCollider) {
        HPCollider = engine::MakeRef(gameObject().GetComponent<engine::CircleCollider2D>());
    }
    if (!HPCollider) {
        engine::Log::Error("Health! Something went wrong here!", gameObject().Name());
    }
}

// MaxHP is read once here, so a later change of form does not alter it by itself.
void Health::BeginPlay(engine::Ref<CombatPawn> OwnerToSet) {
    Owner = std::move(OwnerToSet);
    MaxHP = GetMaxHealth();
}

int Health::GetMaxHealth() const {
    // Without an Owner the lookup runs with a null form; a set Owner must already have its
    // FCPlayer.
    const EVO::FEvoForm* Form = Owner ? Owner->FCPlayer->Form() : nullptr;
    const int Value = EVO::Evolution::GetHealth(Form);
    if (Value <= 0) {
        engine::Log::Error("Something went wrong with HP init! " + std::to_string(Value),
                           gameObject().Name());
        return 1;
    }
    return Value;
}

void Health::Revive() {
    HP = MaxHP;
    SetEnabled(true);
    if (HPCollider) {
        HPCollider->SetEnabled(true);
    }
    Percent = 1.f;
    // Delta 0 with instigator -1 lets listeners tell a revive from a hit.
    EventOnChange.Invoke(HP, MaxHP, 0, -1);
}

void Health::DeltaHP(int Delta, int Instigator) {
    InternalDeltaHP(Delta, Instigator);
}

void Health::InternalDeltaHP(int Delta, int Instigator) {
    if (HP <= 0 && MaxHP > 0) {
        return; // a dead pawn can be neither hurt nor healed: only a revive brings it back
    }
    if (Delta >= 0 && HP >= MaxHP) {
        return; // a full pawn cannot be healed
    }
    // Summed in 64 bits so a huge Delta cannot overflow before the clamp. With MaxHP 100 and HP
    // 30, -50 gives -20 and ends at 0, while +90 gives 120 and ends at 100.
    const long long Sum = static_cast<long long>(HP) + Delta;
    HP = static_cast<int>(Sum < 0 ? 0 : (Sum > MaxHP ? MaxHP : Sum));
    Percent = MaxHP > 0 ? static_cast<float>(HP) / static_cast<float>(MaxHP) : 0.f;

    PlayDeltaVFX(Delta);
    if (HPCollider) {
        HPCollider->SetEnabled(HP > 0);
    }
    // Vibration and vignette are limited to the fighter whose UID is 0, and to losses.
    if (Delta < 0 && Owner && Owner->FCPlayer->UID == 0) {
        Lumo::VibroController::Vibrate(Lumo::VibroController::EVibroPower::LIGHT);
        if (Lumo::PostProcessEffects* PP = Lumo::PostProcessEffects::I()) {
            PP->PlayVignetteEffect(true, kHurtVignetteSeconds);
        }
    }
    ShowDamageVisual(Delta);
    // Sent last, so listeners find HP, Percent and the collider already up to date. Delta is the
    // requested change, not the clamped one: -20 at HP 5 still reports -20.
    EventOnChange.Invoke(HP, MaxHP, Delta, Instigator);
}

void Health::TakeDamage(Damage& dmg) {
    if (!enabled()) {
        return;
    }
    if (!dmg.bFriendlyFire && Owner && dmg.InstigatorID == Owner->FCPlayer->TeamID) {
        return;
    }
    // The product is single precision: 0.85 x -10 is the tie -8.5 in float (-8), not -8.500001 (-9).
    InternalDeltaHP(engine::math::RoundToEven(ArmorMF * static_cast<float>(dmg.Amount)), dmg.InstigatorID);

    if (dmg.bApplyImpulse && Owner && Owner->MoveComp) {
        const engine::Vec3 Away = transform().Position() - dmg.transform().Position();
        // When both centres coincide there is no direction to normalise, so the push gets a zero
        // vector instead of a division by zero.
        const float Length = Away.Length();
        const engine::Vec3 Dir = Length > 1e-5f ? Away / Length : engine::Vec3{};
        Owner->MoveComp->Impulse(Dir.XY(), kHitImpulseSpeed, kHitImpulseTime);
    }
}

void Health::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Damage* Dmg = other.gameObject().GetComponent<Damage>()) {
        TakeDamage(*Dmg);
    }
}

void Health::PlayDeltaVFX(int Delta) {
    if (!Owner) {
        return;
    }
    if (Delta < 0 && Owner->MyVisual && Owner->MyVisual->CurrentForm) {
        Owner->MyVisual->CurrentForm->Blink(HurtBlinkColor, HurtBlinkTime);
    }
    // The offset grows with the pawn: at the origin with scale 2 the effect sits at (0, -2, -8).
    const engine::Vec3 Pos = transform().Position();
    const engine::Vec3 OwnerScale = Owner->transform().LocalScale();
    const float S = OwnerScale.x;
    const engine::Vec3 Rotation = Delta > 0 ? engine::Vec3{0, 180, 0} : engine::Vec3{};
    engine::GameObject* VFX = Lumo::TheObjectPool::Get(Delta < 0 ? "BP_VFX_Hurt" : "BP_VFX_Heal",
                                                       {Pos.x, Pos.y - S, Pos.z - 4 * S}, Rotation, true);
    if (VFX) {
        VFX->transform().SetLocalScale(OwnerScale);
    }
}

void Health::ShowDamageVisual(int Delta) {
    if (Delta == 0) {
        return;
    }
    engine::GameObject* Number = Lumo::TheObjectPool::PlayVFX("DamageHPVisual", transform().Position(), {});
    // Heals pass -1; losses take 0, 1, 2 and so on, and the index advances even when the pool
    // yields no number.
    int Index = -1;
    if (Delta < 0) {
        Index = DirectionIndex++;
    }
    if (DamageVisual* Visual = Number ? Number->GetComponent<DamageVisual>() : nullptr) {
        Visual->Show(static_cast<float>(Delta), Index);
    }
}

} // namespace Orb
