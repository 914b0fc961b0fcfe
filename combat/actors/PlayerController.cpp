/*
 * Connects the local player's input and combat screen to the fighter. Awake finds the screen's
 * widgets and subscribes to their events, and BeginPlay then ties the level bar and fire buttons
 * to the pawn. Each ControllerUpdate steers a living pawn and polls the fire and skill keys, while
 * taps arrive separately through the event handlers. Widgets are optional: a missing one is logged
 * and the code that uses it is skipped. The static search at the centre of the file picks the
 * closest living pawn for targeting.
 */
#include "combat/actors/PlayerController.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/UIAutoFireToggle.h"
#include "combat/actors/UIFireButton.h"
#include "combat/modes/CombatGameMode.h"
#include "core/ExtensionMethods.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "services/Audio.h"
#include "services/TheObjectPool.h"
#include "ui/Follower.h"
#include "ui/UIActiveSkills.h"
#include "ui/UILvlProgress.h"
#include "ui/UISkillSelect.h"

namespace Orb {

namespace {
// Squared distance, so the search needs no square root: 3600 is a reach of 60 units.
constexpr float kEnemySqrDistanceLimit = 3600.f;
// Margins are fractions of the screen size, so they scale with the resolution.
constexpr float kScreenWidthMargin = 0.05f;
constexpr float kScreenHeightMargin = 0.1f;
} // namespace

// Subscriptions are made here, before any pawn is known, so the handlers must check Pawn
// themselves when they need it.
void PlayerController::Awake() {
    bAutoFire = false;
    engine::Engine& Eng = engine();
    JInput = engine::MakeRef(Eng.FindObjectOfType<engine::Joystick>(true));
    if (!JInput) {
        // Logged, but the pawn still moves: on a desktop the keys and a controller steer it without
        // an on-screen joystick, and that is fine.
        engine::Log::Error("Unable to find Joystick!", gameObject().Name());
    }
    for (UIFireButton* Button : Eng.ObjectsOfType<UIFireButton>(true)) {
        engine::Ref<UIFireButton> ButtonRef = engine::MakeRef(Button);
        FireButtons.push_back(ButtonRef);
        // The handler captures its own button, so one method serves them all and reads ButtonIndex
        // at the moment of the press.
        UIConnections.push_back(Button->EventPointerDown.Add(
            [this, ButtonRef](const engine::PointerEventData& Data) { OnFirePointerDown(Data, ButtonRef); }));
        UIConnections.push_back(Button->EventPointerUp.Add(
            [this, ButtonRef](const engine::PointerEventData& Data) { OnFirePointerUp(Data, ButtonRef); }));
    }
    AutoFireButton = engine::MakeRef(Eng.FindObjectOfType<UIAutoFireToggle>(true));
    if (AutoFireButton) {
        UIConnections.push_back(
            AutoFireButton->EventAutoFireToggle.Add([this](bool bEnable) { EventAutoFireToggle(bEnable); }));
    } else {
        engine::Log::Error("Unable to find UIAutoFireToggle!", gameObject().Name());
    }
    ASkills = engine::MakeRef(Eng.FindObjectOfType<UIActiveSkills>(true));
    if (ASkills) {
        UIConnections.push_back(ASkills->EventOnActiveSkillClick.Add(
            [this](const std::string& UID) { ASkills_EventOnActiveSkillClick(UID); }));
    } else {
        engine::Log::Error("Unable to find UIActiveSkills on the scene!", gameObject().Name());
    }
    SkillSelect = engine::MakeRef(Eng.FindObjectOfType<UISkillSelect>(true));
    if (SkillSelect) {
        // The bar has to be looked up before the choice screen, because its reference is handed
        // over here; it is null when no bar was found.
        SkillSelect->ActiveSkills = ASkills;
        UIConnections.push_back(SkillSelect->EventSkillSelected.Add(
            [this](const FSkill& Skill) { SkillSelect_EventSkillSelected(&Skill); }));
    } else {
        engine::Log::Error("Unable to find Skill Select UI!", gameObject().Name());
    }
    LvlProgress = engine::MakeRef(Eng.FindObjectOfType<UILvlProgress>(true));
    if (!LvlProgress) {
        engine::Log::Error("Unable to find the object with the UILvlvProgress component!",
                           gameObject().Name());
    }
}

void PlayerController::OnDestroy() {
    // The stored handlers capture this, so their connections are dropped before the base class
    // tears down.
    UIConnections.clear();
    CombatPawnController::OnDestroy();
}

void PlayerController::BeginPlay(engine::Ref<CombatPawn> NewPawn) {
    // The base call comes first because everything below works on the Pawn member rather than on
    // NewPawn.
    CombatPawnController::BeginPlay(NewPawn);
    if (LvlProgress && Pawn) {
        LvlProgress->Init(Pawn);
    }
    if (!Pawn || !Pawn->FirePower) {
        return;
    }
    for (const engine::Ref<UIFireButton>& Button : FireButtons) {
        if (!Button) {
            continue;
        }
        // A button whose index has no gun is left unbound.
        if (engine::Ref<CombatGun> Gun = Pawn->FirePower->GetGunByIndex(Button->ButtonIndex)) {
            Button->BindGun(Gun);
        }
    }
}

// The sound plays on every call, but the effect needs a positive result from the base class and a
// pawn to attach to.
int PlayerController::AddXP(int XP, engine::Vec3 Pos) {
    const int Gained = CombatPawnController::AddXP(XP, Pos);
    Lumo::Audio::PlaySound("AddXP");
    if (Gained > 0 && Pawn) {
        if (engine::GameObject* Vfx =
                Lumo::TheObjectPool::PlayVFX("VFX_LvlUp", Pawn->transform().Position(), {})) {
            // Pooled effects are reused, so an existing Follower is retargeted instead of adding a
            // second one. Following keeps the effect on the pawn as it moves away from the spawn
            // position.
            Vfx->GetOrAddComponent<Follower>()->Follow(&Pawn->gameObject());
        }
    }
    return Gained;
}

// A dead or absent pawn ignores movement, fire and skill keys alike. Movement is passed on every
// update, including a zero vector, so letting go of the stick reaches the movement component too.
void PlayerController::ControllerUpdate(float /*DeltaTime*/) {
    if (!Pawn || !Pawn->Live()) {
        return;
    }
    if (Pawn->MoveComp) {
        Pawn->MoveComp->Move(GetInput());
    }
    // The keyboard's and the game controller's fire button fires the first gun, as the screen's does.
    const engine::Input& In = engine().input();
    if (In.Fire() && Pawn->FirePower) {
        if (engine::Ref<CombatGun> Gun = Pawn->FirePower->GetGunByIndex(0); Gun && Gun->CanFire) {
            Pawn->FirePower->Fire(0);
        }
    }
    // With the bar on screen its slots take the skill keys, so the key and the tap show the same cooldown.
    if (!ASkills) {
        // Key n maps to the n-th entry of ActiveSkills, so the order in which skills are stored
        // decides their keys.
        for (int Index = 0; Index < static_cast<int>(ActiveSkills.size()); ++Index) {
            if (In.SkillPressed(Index)) {
                UseActiveSkill(Index);
            }
        }
    }
}

engine::Vec2 PlayerController::GetInput() const {
    if (JInput) {
        const engine::Vec2 Stick = JInput->Direction();
        // The squared limit equals a length of 0.00001, so a resting stick falls through to the
        // recorded input. The two sources are never added: a deflected stick wins outright.
        if (Stick.SqrLength() >= 1e-10f) {
            return Stick;
        }
    }
    // Keys (up over down, left over right) and the game controller, as the front end recorded them.
    return engine().input().Frame().move;
}

engine::Ref<CombatPawn> PlayerController::GetNearestEnemy() {
    // The size is read on each call, so a resized window is followed. At 1920 x 1080 the margins
    // come to 96 and 108.
    const engine::Vec2 Screen = engine().input().screenSize;
    return GetNearesCombatHero(this, kEnemySqrDistanceLimit, true, Screen.x * kScreenWidthMargin,
                               Screen.y * kScreenHeightMargin, true);
}

// Makes one pass over the combat state's controllers, running the cheap rejections first and
// keeping the best candidate so far. Returns an empty reference when no combat is running, the
// asking controller has no pawn, or nobody passes the filters, so callers must test the result.
engine::Ref<CombatPawn> PlayerController::GetNearesCombatHero(const CombatPawnController* Controller,
                                                              float SqrDistanceLimit, bool bOnlyOnScreen,
                                                              float WidthOffset, float HeightOffset,
                                                              bool bVisibleOnly) {
    if (!CombatGameMode::Exist() || !Controller || !Controller->Pawn) {
        return {};
    }
    const CombatState& State = CombatGameMode::I()->CState;
    if (!State.bRunning) {
        return {};
    }
    // A null camera switches the screen test off, which is how bOnlyOnScreen = false takes effect
    // in the loop.
    const engine::Camera* Cam = bOnlyOnScreen ? engine::Camera::Main(Controller->engine()) : nullptr;
    const engine::Vec3 Own = Controller->Pawn->transform().Position();
    engine::Ref<CombatPawn> Nearest;
    float NearestSqr = 0;
    for (const engine::Ref<CombatPawnController>& Other : State.AllControllers) {
        if (!Other || Other.Get() == Controller || !Other->Pawn || !Other->Pawn->Live()) {
            continue;
        }
        CombatPawn& Candidate = *Other->Pawn;
        const engine::Vec3 Pos = Candidate.transform().Position();
        if (Cam && !Lumo::ExtensionMethods::IsOnScreen(Cam->WorldToScreenPoint(Pos).XY(), Cam->ScreenSize(),
                                                       WidthOffset, HeightOffset)) {
            continue;
        }
        if (bVisibleOnly && !Candidate.bVisible) {
            continue;
        }
        const engine::Vec3 D = Pos - Own;
        // Depth counts as well. An offset of (30, 40, 0) gives 2500 and passes a limit of 3600;
        // (40, 50, 0) gives 4100 and is skipped. A pawn exactly at the limit still qualifies.
        const float Sqr = D.x * D.x + D.y * D.y + D.z * D.z;
        if (Sqr > SqrDistanceLimit) {
            continue;
        }
        // The first candidate is accepted without comparison, since NearestSqr starts at 0 and
        // nothing could beat it. On equal distances the earlier controller in the list stays.
        if (!Nearest || Sqr < NearestSqr) {
            Nearest = Other->Pawn;
            NearestSqr = Sqr;
        }
    }
    return Nearest;
}

bool PlayerController::AddNewActiveSkill(const FSkill* SkillData) {
    // The base class decides whether the skill is taken. A refusal leaves the bar untouched, and a
    // bar without room does not turn an accepted skill into a refusal.
    if (!CombatPawnController::AddNewActiveSkill(SkillData)) {
        return false;
    }
    if (ASkills && !ASkills->OnNewSkill(*SkillData)) {
        // Every slot is taken: still usable through its input slot when it has one.
        engine::Log::Warning("No active skill slot left for " + SkillData->UID, gameObject().Name());
    }
    return true;
}

void PlayerController::SkillSelectRoutine(const std::vector<FSkill>& Skills) {
    // The choice screen shows the offer and reports the pick through SkillSelect_EventSkillSelected.
    if (SkillSelect) {
        SkillSelect->Show(Skills, UnselectedSkills);
    }
}

// Moves the pawn, then pauses its effect ticking and the skill bar. Nothing in this method
// switches either back on.
void PlayerController::OnSupplyPointEnterRoutine(engine::Vec3 PlayerSpawnPos) {
    SetPawnPos(PlayerSpawnPos);
    if (Pawn && Pawn->Effects) {
        Pawn->Effects->ToggleTickCoroutine(false);
    }
    // No skills at a supply point: the bar switches off.
    if (ASkills) {
        ASkills->ToggleActiveSkills(false);
    }
}

void PlayerController::OnFirePointerDown(const engine::PointerEventData& /*Data*/,
                                         engine::Ref<UIFireButton> Button) {
    if (!Pawn || !Pawn->Live() || !Pawn->FirePower) {
        return;
    }
    // The handler's reference may be empty by now; index -1 is passed then.
    Pawn->FirePower->Fire(Button ? Button->ButtonIndex : -1);
}

// Firing happens on the press, so the release has nothing to do.
void PlayerController::OnFirePointerUp(const engine::PointerEventData& /*Data*/,
                                       engine::Ref<UIFireButton> /*Button*/) {}

// Only records the choice, which Awake starts as off; no shot is fired from here.
void PlayerController::EventAutoFireToggle(bool bEnable) {
    bAutoFire = bEnable;
}

void PlayerController::SkillSelect_EventSkillSelected(const FSkill* SkillData) {
    // SkillData is the address of the event's argument, so it should not be relied on after this
    // call returns.
    OnSkillSelected(SkillData);
    Lumo::Audio::PlaySound("ChooseSkill");
}

void PlayerController::ASkills_EventOnActiveSkillClick(const std::string& SkillUID) {
    // The bar identifies a skill by UID, while the keys in ControllerUpdate use its index.
    UseActiveSkill(SkillUID);
}

} // namespace Orb
