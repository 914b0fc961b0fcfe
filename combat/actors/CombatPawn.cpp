/*
 * Takes a fighter's body through its battle life: set-up, revival, death and the delayed
 * switch-off that follows. Each stage passes the call on to whichever components are set, and the
 * outcome goes back to the controller through events. BeginPlay must come first, because it
 * creates the levels that experience is added to. A bot's body does not walk by itself; it copies
 * its agent's position every update.
 */
#include "combat/actors/CombatPawn.h"

#include "combat/actors/AIAgent.h"
#include "combat/actors/AIController.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/Health.h"
#include "combat/actors/MoveAimArrows.h"
#include "combat/modes/PickupItem.h"
#include "combat/modes/UICombatPawn.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "meta/Evolution.h"
#include "services/TheObjectPool.h"

namespace Orb {

namespace {
constexpr float kMinPushDistance = 1e-5f;
}

bool CombatPawn::Live() const {
    return Health && Health->HP > 0;
}

void CombatPawn::BeginPlay(engine::Ref<CombatPawnController> ControllerToSet) {
    Levels = std::make_unique<AProgress>(LevelsProgressConfig ? LevelsProgressConfig
                                                              : std::make_shared<ProgressConfigSO>());
    Levels->Init(0);

    Controller = ControllerToSet;
    bool bAI = false;
    // Only a bot's controller passes this cast. Its agent may still be empty, in which case InitAI
    // supplies it later.
    if (engine::Ref<AIController> Ai = Controller.As<AIController>()) {
        AIAgent = Ai->Agent;
        bAI = true;
        if (MoveComp) {
            MoveComp->InitAI(AIAgent);
        }
    }

    // A bot's ring even before its agent arrives (the agent only decides who moves the body).
    if (Arrows) {
        Arrows->BeginPlay(bAI);
    }
    if (Effects) {
        Effects->BeginPlay(SelfRef<CombatPawn>());
    }

    if (Health) {
        Health->Owner = SelfRef<CombatPawn>();
        Health->MaxHP = Health->GetMaxHealth();
    }

    if (MyVisual) {
        MyVisual->BeginPlay(SelfRef<CombatPawn>());
    }
    // Adds nothing but makes the visual refresh, so it has to follow the creation of Levels and
    // the visual's own BeginPlay.
    AddXP(0);
}

void CombatPawn::Revive() {
    // Comes first because the disable routine of the last death switched the object off.
    gameObject().SetActive(true);
    if (Health) {
        Health->Revive();
    }
    if (ColliderTrigger) {
        ColliderTrigger->SetEnabled(true);
    }
    if (PawnUI) {
        PawnUI->BeginPlay(SelfRef<CombatPawn>());
    }
    if (Effects) {
        Effects->Revive();
    }
    if (MyVisual) {
        MyVisual->Revive();
    } else {
        engine::Log::Error("PAWN VISUAL IS NOT SET!", gameObject().Name());
    }
}

void CombatPawn::HandleDeath() {
    if (ColliderTrigger) {
        ColliderTrigger->SetEnabled(false);
    }
    if (MoveComp) {
        // The object stays active until the delay ends, so without clearing target and direction
        // the body would go on walking and aiming.
        MoveComp->Track({}, -1.f);
        MoveComp->Move({});
    }
    DeadVFX();
    if (PawnUI) {
        PawnUI->EndPlay();
    }
    if (Effects) {
        Effects->HandleDeath();
    }
    if (MyVisual) {
        MyVisual->HandleDeath();
    }
    DisableHeroAfterDelay(DisableAfterDeathDelay);
}

void CombatPawn::EndPlay() {
    if (Effects) {
        Effects->EndPlay();
    }
    // Also cancels a pending disable, so neither the switch-off nor the dead-end event follows.
    StopAllRoutines();
    DisableCoroutineHandle = 0;
}

void CombatPawn::AnimTrigger(const std::string& AnimUID) {
    EventOnAnimTrigger.Invoke(AnimUID);
}

void CombatPawn::InitAI(engine::Ref<AIController> Ctr) {
    if (!Ctr) {
        return;
    }
    AIAgent = Ctr->Agent;
    if (MoveComp) {
        MoveComp->InitAI(AIAgent);
    }
}

void CombatPawn::DisableHeroAfterDelay(float Delay) {
    // Both tests matter: a handle left by a routine that no longer runs must not block the next
    // death.
    if (DisableCoroutineHandle != 0 && IsRoutineRunning(DisableCoroutineHandle)) {
        engine::Log::Error("Disable coroutine is already running!", gameObject().Name());
        return;
    }
    DisableCoroutineHandle = StartRoutine(DisableRoutine(Delay));
}

engine::Routine CombatPawn::DisableRoutine(float Delay) {
    co_await engine::WaitForSeconds(Delay);
    // Read after the wait, so a pawn revived during the delay stays active. The dead-end event is
    // raised either way.
    const bool bAlive = Live();
    if (bAlive) {
        engine::Log::Error("Disable live hero! TODO: Catch and fix? Sometimes revived before Disable call?",
                           gameObject().Name());
    }
    // Cleared before the event: a listener may start the next death's routine.
    DisableCoroutineHandle = 0;
    // Deactivating cancels this routine only from the next step on; it still runs to its end here.
    gameObject().SetActive(bAlive);
    EventOnCombatHeroDeadEnd.Invoke(SelfRef<CombatPawn>());
}

void CombatPawn::DeadVFX() {
    const engine::Vec3 Pos = transform().Position();
    const engine::Vec3 Scale = transform().LocalScale();
    // The effect sits lower on z by twice the pawn's x scale: z 0 and scale 1.5 give -3.
    if (engine::GameObject* Vfx =
            Lumo::TheObjectPool::PlayVFX("VFX_CHDeath", {Pos.x, Pos.y, Pos.z - 2.f * Scale.x}, {})) {
        Vfx->transform().SetLocalScale(Scale);
    }
}

void CombatPawn::ApplyImpulse(engine::Collider2D& collision) {
    CombatMovement2D* Other = collision.gameObject().GetComponent<CombatMovement2D>();
    if (!Other || !MoveComp) {
        return;
    }
    const engine::Vec3 Delta = Other->transform().Position() - MoveComp->transform().Position();
    const float Length = Delta.Length();
    // Two bodies on the same spot have no direction to push in; the zero vector makes
    // InternalImpulse do nothing. Length includes z, so an offset of (3, 0, 4) becomes (0.6, 0)
    // and pushes at 60 percent of the speed.
    const engine::Vec2 Dir = Length < kMinPushDistance ? engine::Vec2{} : (Delta / Length).XY();
    // With ImpulseTime at its default of 0 the push never starts, since InternalImpulse needs time
    // left.
    Other->Impulse(Dir, MoveComp->Speed * ImpulseSpeedMF, ImpulseTime);
}

int CombatPawn::AddXP(int Delta) {
    if (!Levels) {
        return 0;
    }
    const int Gained = Levels->ReportProgress(Delta);
    // The event goes out before the visual refresh below, so listeners can change the form first.
    // The refresh runs even when no level was gained.
    if (Gained > 0) {
        EventOnLevelUpdate.Invoke(SelfRef<CombatPawn>());
    }
    if (MyVisual) {
        MyVisual->OnAddXP();
    }
    return Gained;
}

int CombatPawn::CurrentLevel() const {
    return Levels ? Levels->CurrentLevel : -1;
}

void CombatPawn::Awake() {
    PickupLayer = engine::Physics2D::Of(engine()).layers().NameToLayer("Pickup");
}

void CombatPawn::Update() {
    if (AIAgent) {
        const engine::Vec3 AgentPos = AIAgent->transform().Position();
        const engine::Vec3 Pos = transform().Position();
        // Replaces any x or y set on the pawn itself since the last update, while z stays the
        // pawn's own.
        transform().SetPosition({AgentPos.x, AgentPos.y, Pos.z});
    }
}

void CombatPawn::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer != PickupLayer) {
        return;
    }
    // The base controller picks up only on entering; leaving is reported for controllers that
    // override the handler.
    EventOnPickupTrigger.Invoke(engine::MakeRef(other.gameObject().GetComponent<PickupItem>()), true);
}

void CombatPawn::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().layer != PickupLayer) {
        return;
    }
    EventOnPickupTrigger.Invoke(engine::MakeRef(other.gameObject().GetComponent<PickupItem>()), false);
}

} // namespace Orb
