/*
 * Binds one pawn to its controller and turns the pawn's events into levels, skills, effects,
 * targets and shots. BeginPlay takes the pawn and subscribes to it, Revive starts the aim routine,
 * and EndPlay undoes the subscriptions and lets the pawn go. Experience flows from AddXP through
 * the pawn's level event to the evolution form, then to the pawn's size and the skill choices;
 * skills of either kind end up as effects in ApplyEffect. Aiming runs in a timed routine that sets
 * the movement component's target, and the per-frame Update reads that target to choose which guns
 * fire.
 */
#include "combat/actors/CombatPawnController.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/EffectsFactory.h"
#include "combat/actors/Health.h"
#include "combat/actors/SkillOffer.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/EmojiController.h"
#include "combat/modes/PickupItem.h"
#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "meta/Evolution.h"

#include <algorithm>

namespace Orb {

// Holds one pawn at a time: a second call is refused until EndPlay has reset Pawn. The handlers
// are connected after the pawn's own BeginPlay, so whatever that call raises does not reach them,
// but before Revive, whose events do.
void CombatPawnController::BeginPlay(engine::Ref<CombatPawn> NewPawn) {
    if (Pawn) {
        engine::Log::Warning("Already has pawn!", gameObject().Name());
        return;
    }
    if (!NewPawn) {
        engine::Log::Error("BeginPlay without a pawn", gameObject().Name());
        return;
    }
    Pawn = NewPawn;
    Pawn->BeginPlay(SelfRef<CombatPawnController>());
    if (Pawn->Health) {
        HealthChangeConnection =
            Pawn->Health->EventOnChange.Add([this](int CurrentHP, int MaxHP, int Delta, int InstigatorID) {
                Health_EventOnChange(CurrentHP, MaxHP, Delta, InstigatorID);
            });
    }
    PickupConnection = Pawn->EventOnPickupTrigger.Add(
        [this](engine::Ref<PickupItem> Item, bool bInRange) { Pawn_EventOnPickupTrigger(Item, bInRange); });
    DeadEndConnection = Pawn->EventOnCombatHeroDeadEnd.Add(
        [this](engine::Ref<CombatPawn> P) { Pawn_EventOnCombatHeroDeadEnd(P); });
    LevelConnection =
        Pawn->EventOnLevelUpdate.Add([this](engine::Ref<CombatPawn> P) { Pawn_EventOnLevelUpdate(P); });
    Revive();
    // A delta of 0 sets the scale for the starting level without granting its level-up skills.
    UpdatePawnSize(0);
}

void CombatPawnController::Revive() {
    if (!Pawn) {
        return;
    }
    Pawn->Revive();
    // The old routine is stopped first, otherwise each revive would leave one more aim loop
    // running.
    if (AimTrackingHandle != 0) {
        StopRoutine(AimTrackingHandle);
    }
    AimTrackingHandle = StartRoutine(AimTrackingRoutine());
}

// Sets the level directly, without going through AddXP: size, level-up skills and evolution
// follow, but no skill choices are added to UnselectedSkills.
void CombatPawnController::SetLevel(int LevelToSet, int LevelDelta) {
    if (!Pawn || !Pawn->Levels) {
        return;
    }
    Pawn->Levels->SetLevel(LevelToSet);
    UpdatePawnSize(LevelDelta);
    Pawn_EventOnLevelUpdate(Pawn);
    // The form is already updated here, so the visual shows it as it is (looking one evolution
    // ahead, as the level event does, would show a form the fighter does not have).
    if (Pawn && Pawn->MyVisual) {
        Pawn->MyVisual->ShowCurrentForm();
    }
}

// Picks the item up on entering the trigger; the leaving event is ignored here.
void CombatPawnController::Pawn_EventOnPickupTrigger(engine::Ref<PickupItem> Item, bool bInRange) {
    if (Item && bInRange && Pawn) {
        Item->Pickup(Pawn);
    }
}

// The subscriptions stay connected, so the end of the pawn's death sequence still arrives. The
// handle is cleared because its routine is gone and Revive would otherwise try to stop it.
void CombatPawnController::HandlePawnDeath() {
    StopAllRoutines();
    AimTrackingHandle = 0;
    if (Pawn) {
        Pawn->HandleDeath();
    }
}

// Disconnects before the pawn's EndPlay, so nothing raised there comes back here. Once Pawn is
// reset, a running aim routine leaves its loop at its next wake-up, and BeginPlay accepts a new
// pawn.
void CombatPawnController::EndPlay() {
    HealthChangeConnection.Disconnect();
    PickupConnection.Disconnect();
    DeadEndConnection.Disconnect();
    LevelConnection.Disconnect();
    if (Pawn) {
        Pawn->EndPlay();
    }
    Pawn.Reset();
}

void CombatPawnController::SetPawnPos(engine::Vec3 Pos) {
    if (Pawn) {
        Pawn->transform().SetPosition(Pos);
    }
}

int CombatPawnController::AddXP(int XP, engine::Vec3 /*Pos*/) {
    if (!Pawn) {
        return 0;
    }
    // The pawn raises its level event first, so evolution and the visual are up to date here.
    const int Gained = Pawn->AddXP(XP);
    if (Gained <= 0) {
        return 0;
    }
    UpdatePawnSize(Gained);
    AddNewSkill(Gained);
    return Gained;
}

// Adds to the choices still pending and asks for one; OnSkillSelected asks again until none are
// left.
void CombatPawnController::AddNewSkill(int NewSkills) {
    UnselectedSkills = engine::math::AddSaturated(UnselectedSkills, NewSkills);
    if (UnselectedSkills > 0) {
        PleaseSelectTheSkill();
    }
}

// Moves the fighter to the evolution form that fits its level, and does nothing when that form is
// the current one. The new form is stored before its skills and effects are applied, and the
// damage and HP effects are then derived from the old and new forms together.
void CombatPawnController::Pawn_EventOnLevelUpdate(engine::Ref<CombatPawn> InPawn) {
    if (!InPawn || !InPawn->FCPlayer->CurrentEvoForm) {
        return;
    }
    FCombatPlayer& Player = *InPawn->FCPlayer;
    // Copied, because CurrentEvoForm is overwritten below while the old form is still needed for
    // the two multiplier effects.
    const EVO::FEvoForm Old = *Player.CurrentEvoForm;
    const EVO::FEvoForm* Found =
        EVO::Evolution::GetEvoFormForLevel(&Old, InPawn->CurrentLevel(), Player.UID == 0);
    if (!Found || Found->UID() == Old.UID()) {
        return;
    }
    const EVO::FEvoForm New = *Found;
    Player.CurrentEvoForm = New;
    for (const FSkill& Skill : New.Skills) {
        ApplySkill(&Skill);
    }
    for (const FEffect& Effect : New.Effects) {
        ApplyEffect(&Effect);
    }
    if (std::optional<FEffect> DamageMF = EVO::Evolution::FormUpdate_DamageMF(&Old, &New)) {
        ApplyEffect(&*DamageMF);
    }
    if (std::optional<FEffect> HPMF = EVO::Evolution::FormUpdate_HPMF(&Old, &New)) {
        ApplyEffect(&*HPMF);
    }
}

void CombatPawnController::ControllerUpdate(float /*DeltaTime*/) {}

void CombatPawnController::AutoFireUpdate() {
    if (!Pawn || !Pawn->Live() || !Pawn->gameObject().ActiveInHierarchy() || !Pawn->FirePower) {
        return;
    }
    for (int Index : GunsInRangeAndReady()) {
        Pawn->FirePower->Fire(Index);
    }
}

void CombatPawnController::Health_EventOnChange(int CurrentHP, int /*MaxHP*/, int /*Delta*/,
                                                int InstigatorID) {
    if (CurrentHP <= 0) {
        // Effect-driven changes (the safe area's DELTA_HP) carry the victim's own UID: nobody killed
        // it, and a fighter is never credited with its own death (no kill, no first blood).
        const bool bSelf = Pawn && Pawn->FCPlayer->UID == InstigatorID;
        EventOnHeroDead.Invoke(SelfRef<CombatPawnController>(), bSelf ? -1 : InstigatorID);
    }
}

// Track is also called without an enemy if a target is still set, which clears it; with neither
// there is nothing to do. The -1 means tracking has no end time.
void CombatPawnController::UpdateAimTracking() {
    if (!Pawn || !Pawn->MoveComp) {
        return;
    }
    engine::Ref<CombatPawn> Enemy = GetNearestEnemy();
    CombatMovement2D& Move = *Pawn->MoveComp;
    if (Enemy || Move.HasTrackTarget()) {
        Move.Track(Enemy ? engine::MakeRef(&Enemy->gameObject()) : engine::Ref<engine::GameObject>{}, -1.f);
    }
}

// The base finds nobody, so a derived controller has to override this to aim. Without a target
// GunsInRangeAndReady returns no guns and automatic fire stays silent.
engine::Ref<CombatPawn> CombatPawnController::GetNearestEnemy() {
    return {};
}

bool CombatPawnController::AddNewActiveSkill(const FSkill* SkillData) {
    if (!SkillData) {
        return false;
    }
    if (HasActiveSkill(SkillData->UID)) {
        engine::Log::Error("Duplicated active skill! " + SkillData->UID, gameObject().Name());
        return false;
    }
    ActiveSkills.push_back(*SkillData);
    return true;
}

void CombatPawnController::PleaseSelectTheSkill() {
    SkillSelectRoutine(SkillOfferFor(*this));
}

// The base shows nothing and picks nothing; the choice stays counted in UnselectedSkills until
// OnSkillSelected is called.
void CombatPawnController::SkillSelectRoutine(const std::vector<FSkill>& /*Skills*/) {}

void CombatPawnController::OnSkillSelected(const FSkill* SelectedSkill) {
    // A late click on a screen whose choices were already made (or a bad pick) takes nothing.
    if (!SelectedSkill || UnselectedSkills <= 0) {
        return;
    }
    // One call spends one choice. With 2 pending, the count drops to 1, the skill is applied and
    // counted, and only then is the next offer built, so it is made from the updated controller.
    UnselectedSkills -= 1;
    ApplySkill(SelectedSkill);
    if (UnselectedSkills > 0) {
        PleaseSelectTheSkill();
    }
}

// Without an applicable config entry the scale is left alone, no skills are granted and no event
// is raised; the returned 1 is then not necessarily the pawn's actual scale.
float CombatPawnController::UpdatePawnSize(int DeltaLevel) {
    if (!Pawn) {
        return 1.f;
    }
    bool bApply = false;
    float Scale = 1.f;
    std::vector<std::string> LvlUpSkills;
    Configs::GetLevelUpConfigData(Pawn->CurrentLevel(), bApply, Scale, LvlUpSkills);
    if (!bApply) {
        return 1.f;
    }
    Pawn->transform().SetLocalScale({Scale, Scale, Scale});
    if (DeltaLevel > 0 && !LvlUpSkills.empty()) {
        // The list belongs to the level reached and is applied once per level gained: a delta of 2
        // with two UIDs makes four ApplySkill calls.
        for (int i = 0; i < DeltaLevel; ++i) {
            for (const std::string& UID : LvlUpSkills) {
                ApplySkill(Configs::GetSkill(UID));
            }
        }
    }
    EventOnPawnSizeChange.Invoke(Pawn);
    return Scale;
}

void CombatPawnController::ApplySkill(const FSkill* SkillData) {
    if (!SkillData) {
        engine::Log::Error("ApplySkill(..) -> Bad parameters!", gameObject().Name());
        return;
    }
    // Copied: applying may grow the lists the pointer came from.
    const FSkill Skill = *SkillData;
    if (Skill.bActive) {
        AddNewActiveSkill(&Skill);
        // A cooldown of 0 stores the current time, so the skill is usable at once. Without this
        // entry IsActiveSkillReadyToUse would keep answering false.
        UpdateActiveSkillCooldown(Skill.UID, 0);
    } else {
        UseSkill(&Skill);
    }
    CountSkill(Skill.UID);
}

void CombatPawnController::ApplySkill(const std::string& SkillUID) {
    ApplySkill(Configs::GetSkill(SkillUID));
}

void CombatPawnController::UseSkill(const FSkill* SkillData) {
    if (!SkillData) {
        return;
    }
    // The loop runs over a copy, so it stays valid even if an effect changes the list the skill
    // came from.
    const std::vector<FEffect> Effects = SkillData->Effects;
    for (const FEffect& Effect : Effects) {
        ApplyEffect(&Effect);
    }
}

void CombatPawnController::CountSkill(const std::string& SkillUID) {
    SkillsTable[SkillUID] += 1;
}

// Effects need a living pawn: whatever is applied while HP is 0 is dropped with a warning, not
// kept for the revive.
void CombatPawnController::ApplyEffect(const FEffect* EffectData) {
    if (!Pawn || !Pawn->Live() || !Pawn->Effects) {
        engine::Log::Warning("Unable to add effect. Invalid Pawn state", gameObject().Name());
        return;
    }
    if (std::unique_ptr<EffectBase> Effect = EffectsFactory::GetImplementation(EffectData)) {
        Pawn->Effects->ApplyEffect(std::shared_ptr<EffectBase>(std::move(Effect)));
    }
}

void CombatPawnController::ApplyEffect(const std::string& EffectUID) {
    // Checked here as well as in the overload below, so that the warning can name the effect.
    if (!Pawn || !Pawn->Live() || !Pawn->Effects) {
        engine::Log::Warning("Unable to add effect " + EffectUID + ". Invalid Pawn state",
                             gameObject().Name());
        return;
    }
    ApplyEffect(Configs::GetEffect(EffectUID));
}

void CombatPawnController::RemoveEffect(const std::string& EffectUID) {
    if (Pawn && Pawn->Effects) {
        Pawn->Effects->RemoveEffect(EffectUID);
    }
}

bool CombatPawnController::HasActiveSkill(const std::string& UID) const {
    return std::any_of(ActiveSkills.begin(), ActiveSkills.end(),
                       [&](const FSkill& S) { return S.UID == UID; });
}

// Stores the moment of readiness, not the time left: a cooldown of 5 set at scene time 12 stores
// 17, and the skill is ready from 17 on.
void CombatPawnController::UpdateActiveSkillCooldown(const std::string& SkillUID, float Cooldown) {
    ActiveSkillsCooldowns[SkillUID] = SceneTime() + Cooldown;
}

bool CombatPawnController::IsActiveSkillReadyToUse(const std::string& SkillUID) const {
    auto It = ActiveSkillsCooldowns.find(SkillUID);
    return It != ActiveSkillsCooldowns.end() && It->second <= SceneTime();
}

void CombatPawnController::UseActiveSkill(const std::string& SkillUID) {
    if (!Pawn || !Pawn->Live() || ActiveSkills.empty() || !IsActiveSkillReadyToUse(SkillUID)) {
        return;
    }
    auto It = std::find_if(ActiveSkills.begin(), ActiveSkills.end(),
                           [&](const FSkill& S) { return S.UID == SkillUID; });
    if (It == ActiveSkills.end()) {
        return;
    }
    // Copied, since its effects could change ActiveSkills and leave the iterator dangling before
    // the cooldown is set.
    const FSkill Skill = *It;
    UseSkill(&Skill);
    UpdateActiveSkillCooldown(Skill.UID, Skill.Cooldown);
}

void CombatPawnController::UseActiveSkill(int Index) {
    if (Index < 0 || Index >= static_cast<int>(ActiveSkills.size())) {
        return;
    }
    const std::string UID = ActiveSkills[static_cast<size_t>(Index)].UID;
    if (IsActiveSkillReadyToUse(UID)) {
        UseActiveSkill(UID);
    }
}

// Measures to the edge of the target's circle rather than its centre. At distance 6, a collider
// radius of 0.5 and a scale of 2 give a reach of 1, so the guns are asked about 5.
std::vector<int> CombatPawnController::GunsInRangeAndReady() {
    if (!Pawn || !Pawn->MoveComp || !Pawn->MoveComp->TrackMe || !Pawn->FirePower) {
        return {};
    }
    engine::GameObject& Target = *Pawn->MoveComp->TrackMe;
    if (TrackedTarget.Get() != &Target) {
        // Looked up once per target, not every frame.
        TrackedTarget = engine::MakeRef(&Target);
        TrackedTargetCollider = engine::MakeRef(Target.GetComponent<engine::CircleCollider2D>());
    }
    // The scale is read on each call although the collider is cached, because UpdatePawnSize can
    // change it while the target stays the same. A target without a circle collider counts as a
    // point.
    const float Radius =
        TrackedTargetCollider ? TrackedTargetCollider->radius() * Target.transform().LocalScale().x : 0.f;
    const float AimDistance =
        engine::Vec3::Distance(Pawn->transform().Position(), Target.transform().Position()) - Radius;
    std::optional<std::vector<int>> Guns = Pawn->FirePower->InRangeGuns(AimDistance, true);
    return Guns ? *Guns : std::vector<int>{};
}

void CombatPawnController::ShowEmoji(EEmojiType Type) {
    if (!Pawn || !CombatGameMode::Exist()) {
        return;
    }
    if (EmojiController* Emo = CombatGameMode::I()->Emo.Get()) {
        Emo->Show(Type, &Pawn->transform());
    }
}

float CombatPawnController::SceneTime() const {
    return static_cast<float>(engine().time().timeSinceLevelLoad);
}

// ControllerUpdate runs before automatic fire, so changes it makes count in the same frame.
// bActive stops both, but not the aim routine, which runs on its own timer.
void CombatPawnController::Update() {
    if (!bActive) {
        return;
    }
    ControllerUpdate(engine().time().deltaTime);
    if (bAutoFire) {
        AutoFireUpdate();
    }
}

// The handlers capture a bare this, so they must be disconnected before the object goes, even when
// EndPlay was not called.
void CombatPawnController::OnDestroy() {
    HealthChangeConnection.Disconnect();
    PickupConnection.Disconnect();
    DeadEndConnection.Disconnect();
    LevelConnection.Disconnect();
}

// Aims at once and then every AimTrackingDelay seconds, so with 0.5 a new nearest enemy can go
// unnoticed for up to half a second. Clearing the handle at the end keeps Revive from stopping a
// finished routine.
engine::Routine CombatPawnController::AimTrackingRoutine() {
    while (Pawn) {
        UpdateAimTracking();
        co_await engine::WaitForSeconds(AimTrackingDelay);
    }
    AimTrackingHandle = 0;
}

void CombatPawnController::Pawn_EventOnCombatHeroDeadEnd(engine::Ref<CombatPawn> /*InPawn*/) {
    EventOnHeroDeadEnd.Invoke(SelfRef<CombatPawnController>());
}

} // namespace Orb
