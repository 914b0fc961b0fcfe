/*
 * Shows a pawn as a loaded model and mirrors the pawn's state into that model's animator.
 * BeginPlay must run first with a valid pawn: it subscribes to gun, health and level events and
 * starts loading the current form. Those events and Update then set animator flags, while level
 * changes pass through ShowForm and LoadForm into LoadRoutine, a coroutine that swaps the model
 * once its template is ready. BaseAnimController stays empty until a model arrives, so each use is
 * guarded by a null check.
 */
#include "combat/actors/CombatPawnVisual.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "meta/Evolution.h"
#include "meta/EvolutionForm.h"
#include "services/PoolExtensionMethods.h"

namespace Orb {

void CombatPawnVisual::Awake() {
    // OnAddXP resets to this value, so a scale set later in play is lost at the next punch.
    InitialScale = transform().LocalScale();
}

void CombatPawnVisual::Start() {
    MovingKey = engine::Animator::StringToHash("bMoving");
    AttackKey = engine::Animator::StringToHash("bAttack");
    DeadKey = engine::Animator::StringToHash("bDead");
}

void CombatPawnVisual::BeginPlay(engine::Ref<CombatPawn> Pawn) {
    if (!Pawn) {
        engine::Log::Error("Bad parameters!", gameObject().Name());
        return;
    }
    // Start hashes the same keys; doing it here too makes them valid even if BeginPlay runs before
    // Start.
    MovingKey = engine::Animator::StringToHash("bMoving");
    AttackKey = engine::Animator::StringToHash("bAttack");
    DeadKey = engine::Animator::StringToHash("bDead");
    MyPawn = Pawn;
    MoveListen = Pawn->MoveComp;
    // Dropping the old connections first keeps a repeated BeginPlay from handling one shot twice.
    GunStartConnection.Disconnect();
    GunEndConnection.Disconnect();
    if (Pawn->FirePower) {
        GunListen = Pawn->FirePower->GetGunByIndex(0);
        if (GunListen) {
            GunStartConnection =
                GunListen->EventOnStartFire.Add([this](int Index) { OnGunStartFire(Index); });
            GunEndConnection = GunListen->EventOnEndFire.Add([](int /*Index*/) {});
        }
    }
    HPListen = Pawn->Health;
    HealthConnection.Disconnect();
    if (HPListen) {
        HealthConnection =
            HPListen->EventOnChange.Add([this](int CurrentHP, int MaxHP, int Delta, int InstigatorID) {
                OnHealthChange(CurrentHP, MaxHP, Delta, InstigatorID);
            });
    }
    LevelConnection =
        Pawn->EventOnLevelUpdate.Add([this](engine::Ref<CombatPawn> P) { MyPawn_EventOnLevelUpdate(P); });
    const EVO::FEvoForm* Form = Pawn->FCPlayer->Form();
    // Goes to LoadForm rather than ShowForm, so the model is loaded again even if this form is
    // already shown.
    LoadForm(Form ? Form->UID() : std::string{});
}

void CombatPawnVisual::Revive() {
    if (BaseAnimController) {
        BaseAnimController->SetBool(DeadKey, false);
    }
}

void CombatPawnVisual::HandleDeath() {
    if (BaseAnimController) {
        BaseAnimController->SetBool(DeadKey, true);
    }
    AttackAnimRemainedTime = -1.f;
}

void CombatPawnVisual::OnAddXP() {
    if (!Base) {
        return;
    }
    // A punch cut off halfway leaves the scale distorted, so the tween is killed and the scale
    // restored before the next one builds on it.
    engine::tween::Kill(transform());
    transform().SetLocalScale(InitialScale);
    engine::Ref<EVO::EvolutionForm> Form = CurrentForm;
    const engine::Color BlinkColor = XPBlinkColor;
    const float Duration = XPAnimDuration;
    engine::tween::PunchScale(transform(), XPPunchScale, XPAnimDuration, 1, 1)
        .SetDelay(XPAnimDelay)
        .OnStart([Form, BlinkColor, Duration] {
            if (Form) {
                Form->Blink(BlinkColor, Duration);
            }
        });
}

void CombatPawnVisual::MyPawn_EventOnLevelUpdate(engine::Ref<CombatPawn> Pawn) {
    if (!Pawn) {
        return;
    }
    const FCombatPlayer& Player = *Pawn->FCPlayer;
    const EVO::FEvoForm* Current = Player.Form();
    const EVO::FEvoForm* Target =
        EVO::Evolution::GetEvoFormForLevel(Current, Pawn->CurrentLevel(), Player.UID == 0);
    // With no form found for this level, the pawn keeps its current one.
    if (!Target) {
        Target = Current;
    }
    ShowForm(Target ? Target->UID() : std::string{});
}

void CombatPawnVisual::ShowCurrentForm() {
    const EVO::FEvoForm* Current = MyPawn ? MyPawn->FCPlayer->Form() : nullptr;
    ShowForm(Current ? Current->UID() : std::string{});
}

void CombatPawnVisual::ShowForm(const std::string& FormUID) {
    // Compares with the load in progress first. With A shown and B loading, a request for B is
    // ignored, while one for A goes on to LoadForm, which stops B.
    const std::string& Shown = bLoading ? LoadingUID : LoadedUID;
    if ((Base || bLoading) && Shown == FormUID) {
        return;
    }
    LoadForm(FormUID);
}

void CombatPawnVisual::TakeBackBaseFromRevivePanel() {
    if (Base) {
        Base->transform().SetParent(&gameObject(), false);
    }
    if (BaseAnimController) {
        BaseAnimController->SetBool(DeadKey, false);
    }
}

void CombatPawnVisual::Update() {
    // bPrevMoving is left alone while the animator is inactive, so a change made meanwhile is
    // still delivered once it is active again.
    if (MoveListen && BaseAnimController && BaseAnimController->IsActiveAndEnabled()) {
        bMoving = MoveListen->Moving;
        if (bMoving != bPrevMoving) {
            BaseAnimController->SetBool(MovingKey, bMoving);
            bPrevMoving = bMoving;
        }
    }
    // Clears the attack flag once, on the frame the timer crosses zero: 0.25 s at 0.1 s a frame
    // ends on the third frame.
    if (AttackAnimRemainedTime > 0) {
        AttackAnimRemainedTime -= engine().time().deltaTime;
        if (AttackAnimRemainedTime <= 0 && BaseAnimController) {
            BaseAnimController->SetBool(AttackKey, false);
        }
    }
}

void CombatPawnVisual::OnDestroy() {
    // The handlers capture this, so they must not outlive the component.
    GunStartConnection.Disconnect();
    GunEndConnection.Disconnect();
    HealthConnection.Disconnect();
    LevelConnection.Disconnect();
}

void CombatPawnVisual::LoadForm(const std::string& FormUID) {
    // Stops the running load first, so a late result for an older form cannot replace a newer one.
    // An empty UID then only cancels, and the shown model stays.
    if (LoadHandle != 0) {
        StopRoutine(LoadHandle);
        LoadHandle = 0;
    }
    bLoading = false;
    if (FormUID.empty()) {
        return;
    }
    LoadHandle = StartRoutine(LoadRoutine(FormUID));
}

// Takes the UID by value because the coroutine outlives the caller's string.
engine::Routine CombatPawnVisual::LoadRoutine(std::string FormUID) {
    engine::AssetLoader* Loader = engine().GetSystem<engine::AssetLoader>();
    if (!Loader) {
        engine::Log::Error("No asset loader to load the form model " + FormUID, gameObject().Name());
        co_return;
    }
    bLoading = true;
    LoadingUID = FormUID;
    if (SwitchVisualVFX) {
        SwitchVisualVFX->SetActive(true);
    }
    engine::AssetHandle<engine::ObjectTemplate> Handle = Loader->LoadAsync<engine::ObjectTemplate>(FormUID);
    while (!Handle.IsDone()) {
        co_await engine::NextFrame();
    }
    // Cleared before the result is checked, so after a failure ShowForm compares with LoadedUID
    // again and the same form can be requested anew.
    bLoading = false;
    LoadHandle = 0;
    if (SwitchVisualVFX) {
        SwitchVisualVFX->SetActive(false);
    }
    if (!Handle.Succeeded()) {
        engine::Log::Error("Unable to load the model of form " + FormUID + ": " + Handle.Error(),
                           gameObject().Name());
        Loader->Release(Handle);
        co_return;
    }
    engine::GameObject* Model = Loader->Instantiate(Handle, &gameObject());
    Loader->Release(Handle);
    if (!Model) {
        co_return;
    }
    // The old model is given up only once its replacement exists, so a failed load leaves the pawn
    // visible.
    if (engine::GameObject* Previous = Base.Get()) {
        Lumo::PoolExtensionMethods::ADestroy(Previous);
    }
    Base = engine::MakeRef(Model);
    LoadedUID = FormUID;
    CurrentForm = engine::MakeRef(Model->GetComponent<EVO::EvolutionForm>());
    BaseAnimController = CurrentForm ? CurrentForm->Anim : engine::Ref<engine::Animator>{};
    if (!BaseAnimController) {
        BaseAnimController = engine::MakeRef(Model->GetComponentInChildren<engine::Animator>(true));
    }
    if (BaseAnimController) {
        // Update writes this flag only when it changes, so a new animator must be given the
        // current value here; likewise the dead flag comes from current HP.
        BaseAnimController->SetBool(MovingKey, bMoving);
        BaseAnimController->SetBool(DeadKey, HPListen && HPListen->HP <= 0);
    }
    if (CurrentForm) {
        CurrentForm->SetTintColor(engine::Color::White());
    }
}

void CombatPawnVisual::OnGunStartFire(int /*Index*/) {
    if (BaseAnimController) {
        BaseAnimController->SetBool(AttackKey, true);
    }
    // Each shot restarts the full countdown, so shots closer together than AttackAnimLength keep
    // the flag raised without a gap.
    AttackAnimRemainedTime = AttackAnimLength;
}

void CombatPawnVisual::OnHealthChange(int CurrentHP, int /*MaxHP*/, int /*Delta*/, int /*InstigatorID*/) {
    if (BaseAnimController) {
        // Works both ways: HP 0 raises the flag, and a later change to 5 clears it.
        BaseAnimController->SetBool(DeadKey, CurrentHP <= 0);
    }
}

} // namespace Orb
