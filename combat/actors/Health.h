#pragma once
// A pawn's hit points: armour-scaled damage through its circle trigger, heals, the change event that
// the controller, visual and badge listen to, the hurt/heal effects and the floating numbers.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
} // namespace engine

namespace Orb {

class CombatPawn;
class Damage;

class Health : public engine::Component {
public:
    // After every applied change and on revive: CurrentHP, MaxHP, Delta, InstigatorID.
    engine::Event<int, int, int, int> EventOnChange;
    int MaxHP = 100;
    int HP = 0;
    engine::Color HurtBlinkColor{1, 0, 0, 1};
    float HurtBlinkTime = 0.1f;
    // Damage arrives through it; enabled only while HP > 0.
    engine::Ref<engine::CircleCollider2D> HPCollider;
    // HP / MaxHP after the last change.
    float Percent = 1.f;
    engine::Ref<CombatPawn> Owner;
    // Multiplies incoming Damage amounts; 0 is immune.
    float ArmorMF = 1.f;
    // Spreads successive damage numbers over directions.
    int DirectionIndex = 0;

    void BeginPlay(engine::Ref<CombatPawn> OwnerToSet);
    // The current form's health; 1 (logged) when not positive.
    int GetMaxHealth() const;
    void Revive();
    void DeltaHP(int Delta, int Instigator);
    void InternalDeltaHP(int Delta, int Instigator);
    void TakeDamage(Damage& dmg);

protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void PlayDeltaVFX(int Delta);
    void ShowDamageVisual(int Delta);
};

} // namespace Orb
