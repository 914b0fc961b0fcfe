/*
 * Applies a list of effects to a fighter whose health collider enters the trigger. The collider
 * leads to its owner's UID, and that UID leads to the controller that applies the effects.
 */
#include "combat/actors/ApplyEffectTrigger.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/Health.h"
#include "combat/modes/CombatGameMode.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace Orb {

namespace {

// The first controller whose pawn is the fighter with this UID.
CombatPawnController* ControllerOf(const CombatState& State, int UID) {
    for (const auto& Controller : State.AllControllers) {
        // Empty references and controllers without a pawn are skipped before the UID is read.
        if (Controller && Controller->Pawn && Controller->Pawn->FCPlayer->UID == UID) {
            return Controller.Get();
        }
    }
    return nullptr;
}

} // namespace

void ApplyEffectTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& Entered = other.gameObject();
    if (Entered.layer != engine::Physics2D::Of(engine()).layers().NameToLayer("Health")) {
        return;
    }
    const Health* Victim = Entered.GetComponent<Health>();
    if (!Victim || !Victim->Owner) {
        return;
    }
    // The UID is copied out before the loop, so later rounds need nothing from the victim's
    // objects after an effect has run.
    const int VictimUID = Victim->Owner->FCPlayer->UID;
    // A negative instigator means no owner has been set, and the trigger then affects nobody.
    if (InstigatorID < 0 || InstigatorID == VictimUID) {
        return;
    }
    for (const std::string& UID : EffectUIDs) {
        // An effect may end the battle: look the mode up again for each one.
        if (UID.empty() || !CombatGameMode::Exist()) {
            continue;
        }
        // The controller is also searched for again each time; if it is gone, the effect is
        // skipped.
        if (CombatPawnController* Controller = ControllerOf(CombatGameMode::I()->CState, VictimUID)) {
            Controller->ApplyEffect(UID);
        }
    }
}

} // namespace Orb
