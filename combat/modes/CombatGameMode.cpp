/*
 * Runs one battle from its first frame to the return to the lobby. Start finds the scene objects
 * and BeginPlay hands the start data to the initialisation; the controllers it returns pass
 * through OnInitComplete and OnInitRoutine, which wire the death events and set the battle
 * running. Deaths then arrive in two steps, the accounting first and the revive, reuse or removal
 * later, and the second step asks CheckCombatEnd for an outcome. An outcome leads through
 * CombatEndRoutine to EndPlay, which grants the reward and shows the end screen. CState is the
 * shared record, and its bRunning flag decides whether deaths, time and a new ending still count.
 */
#include "combat/modes/CombatGameMode.h"

#include "combat/actors/AIController.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/PlayerController.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatInitialization.h"
#include "combat/modes/CombatRewardGrant.h"
#include "combat/modes/EmojiController.h"
#include "core/CombatSettingsSO.h"
#include "core/Configs.h"
#include "core/OrbUtils.h"
#include "core/PostProcessEffects.h"
#include "core/VibroController.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "items/User.h"
#include "meta/EvoFormsSO.h"
#include "services/Analytics.h"
#include "services/Audio.h"
#include "services/RewardedAd.h"
#include "ui/CombatUI.h"
#include "ui/UILoaderBetween.h"

#include <algorithm>
#include <sstream>

namespace Orb {

namespace {

constexpr const char* kFirstBloodSound = "VoiceFirstBlood";
constexpr const char* kInvulnerabilitySkill = "INVULNERABILITY";
constexpr const char* kInstantReloadingSkill = "INSTANT_RELOADING";
// Leaving through the settings puts the user behind everyone.
constexpr int kSettingsExitLivePlayers = 99;
constexpr float kSettingsExitDelaySec = 1.2f;
constexpr float kReviveOutcomeDelaySec = 0.5f;

const char* ResultName(CombatResult::EResult Result) {
    switch (Result) {
    case CombatResult::EResult::NONE:
        return "NONE";
    case CombatResult::EResult::WIN:
        return "WIN";
    case CombatResult::EResult::LOSE:
        return "LOSE";
    case CombatResult::EResult::DRAW:
        return "DRAW";
    }
    return "?";
}

// A reference that is already set is kept, so an object assigned beforehand takes precedence over
// the scene search.
template <class T> void FindIfUnset(engine::Engine& Eng, engine::Ref<T>& Field) {
    if (!Field) {
        Field = engine::MakeRef(Eng.FindObjectOfType<T>(true));
    }
}

} // namespace

// ---------------------------------------------------------------------------------- start-up

void CombatGameMode::Start() {
    // Looked up once: the battle's per-frame path never searches the scene.
    engine::Engine& Eng = engine();
    FindIfUnset(Eng, Env);
    FindIfUnset(Eng, Loader);
    FindIfUnset(Eng, CInit);
    FindIfUnset(Eng, CombatUI);
    if (!Cam) {
        Cam = engine::MakeRef(engine::Camera::Main(Eng));
    }
    FindIfUnset(Eng, PPEffects);
    FindIfUnset(Eng, Emo);
    // Comes after the lookups because BeginPlay uses CInit and Env straight away, and Loader too
    // when the initialisation completes at once.
    BeginPlay();
}

void CombatGameMode::BeginPlay() {
    if (!CSettings) {
        CSettings = OrbGameInstance::GetCurrentCombatSettings();
    }
    if (!CSettings) {
        engine::Log::Error("No combat settings for the battle: it runs with empty ones", gameObject().Name());
        // Empty settings stand in for the absent asset so that the battle can still start and
        // reach its end.
        CSettings = std::make_shared<CombatSettingsSO>();
    }
    botNames_ = RandomNames::Load(engine().contentDir());
    // The draw is built on the loaded list, so botNames_ has to be filled first.
    nameDraw_ = std::make_unique<BotNameDraw>(*botNames_);

    const CombatStartData StartData = GenerateStartData();
    CState = CombatState{};
    CState.ActiveMaxPlayers = StartData.ActiveMaxPlayers;
    if (StartData.Players.size() <= 1) {
        engine::Log::Warning("The battle starts without bots (fighters at the start: " +
                                 std::to_string(StartData.ActiveMaxPlayers.x) + ")",
                             gameObject().Name());
    }
    if (CombatInitialization* Init = CInit.Get()) {
        // Subscribed before InitializePlease, so a completion reported from inside that call is
        // not missed.
        initComplete_ = Init->EventOnInitComplete.Add(
            [this](const std::vector<engine::Ref<CombatPawnController>>& Controllers) {
                OnInitComplete(Controllers);
            });
        Init->InitializePlease(StartData, Env);
    } else {
        // Nobody can be placed: the battle is decided at once rather than left hanging.
        engine::Log::Error("No CombatInitialization in the arena: the battle has no fighters",
                           gameObject().Name());
        // The empty list takes the normal path, so the cover is still lifted and CheckCombatEnd in
        // OnInitRoutine decides the outcome.
        OnInitComplete({});
    }
    if (OrbGameInstance::Exist()) {
        if (Analytics* A = OrbGameInstance::I()->Analytics.Get()) {
            A->CombatStart(Mode());
        }
    }
}

FCombatPlayer CombatGameMode::MakeUserFighter() {
    FCombatPlayer User;
    // UID 0 means the user throughout this code: the kill vibration, the place, the revive count
    // and the final statistics all use the literal 0.
    User.UID = 0;
    User.TeamID = TeamCounter++;
    User.HeroName = OrbGameInstance::GetUserName();
    User.CurrentEvoForm = OrbGameInstance::GetCurrentEvoForm();
    // A form with an empty UID counts as no form, so the field is cleared rather than left holding
    // a blank one.
    if (User.CurrentEvoForm->UID().empty()) {
        User.CurrentEvoForm.reset();
        engine::Log::Warning("No evolution form for the user's fighter", gameObject().Name());
    }
    return User;
}

FCombatPlayer CombatGameMode::MakeBotFighter(int ID) {
    FCombatPlayer Bot;
    Bot.UID = ID;
    Bot.TeamID = TeamCounter++;
    Bot.HeroName = NextBotName();
    const std::shared_ptr<EVO::EvoFormsSO> Forms = Configs::GetEvolutionConfig();
    // A null config and a failed draw both end in a null Form; the bot is then returned without a
    // form and only a warning is logged.
    if (const EVO::FEvoForm* Form = Forms ? Forms->GetRandomFromBranch(0, engine().random()) : nullptr) {
        Bot.CurrentEvoForm = *Form;
    } else {
        engine::Log::Warning("No evolution form for bot " + std::to_string(ID), gameObject().Name());
    }
    return Bot;
}

std::string CombatGameMode::NextBotName() {
    // Creates the name source on demand, for a call that comes before BeginPlay has made it.
    if (!nameDraw_) {
        botNames_ = RandomNames::Load(engine().contentDir());
        nameDraw_ = std::make_unique<BotNameDraw>(*botNames_);
    }
    return nameDraw_->Next(engine().random());
}

CombatStartData CombatGameMode::GenerateStartData() {
    // Reset before any fighter is made, because each one takes TeamCounter++ as its team: the user
    // gets 0, and bots made afterwards get 1, 2 and so on, so nobody shares a team.
    TeamCounter = 0;
    CombatStartData Data;
    Data.ActiveMaxPlayers = CSettings ? CSettings->ActiveMaxPlayers : Vector2Int{1, 1};
    Data.Players.push_back(MakeUserFighter());
    return Data;
}

void CombatGameMode::OnInitComplete(const std::vector<engine::Ref<CombatPawnController>>& Controllers) {
    const engine::Ref<CombatGameMode> Self = SelfRef<CombatGameMode>();
    // The overlay may run this action later, so it owns a copy of the controller list and checks
    // its reference to the mode before using it.
    auto Action = [Self, Controllers] {
        if (Self) {
            Self->OnInitRoutine(Controllers);
        }
    };
    Lumo::UILoaderBetween* Cover = Loader.Get();
    if (!Cover) {
        Action();
    } else if (Cover->IsActive()) {
        // Still covered from the way in: no second fade-in, just uncover once the field is set.
        Action();
        Cover->Hide();
    } else {
        Cover->ShowHideOverlay(Action);
    }
}

// The order matters. CState must hold the controllers before CombatPreInit and the loop read them,
// the deaths are connected before a fighter is activated, and bRunning is set last, just before
// the first check for an end.
void CombatGameMode::OnInitRoutine(const std::vector<engine::Ref<CombatPawnController>>& Controllers) {
    initComplete_.Disconnect();
    CState.OnCombatInitComplete(Controllers);
    if (Orb::CombatUI* UI = CombatUI.Get()) {
        UI->OnCombatInitComplete();
    }
    CombatPreInit();
    deathConnections_.clear();
    for (const engine::Ref<CombatPawnController>& Ref : CState.AllControllers) {
        CombatPawnController* C = Ref.Get();
        if (!C) {
            continue;
        }
        deathConnections_.push_back(
            C->EventOnHeroDead.Add([this](engine::Ref<CombatPawnController> Dead, int KillerID) {
                OnCombatHeroDead(Dead, KillerID);
            }));
        deathConnections_.push_back(C->EventOnHeroDeadEnd.Add(
            [this](engine::Ref<CombatPawnController> Dead) { OnCombatHeroDeadEnd(Dead); }));
        // The user's own fighter can be driven by an AIController too, so the type alone does not
        // make it a bot; IsUser keeps it out of the level adjustment.
        if (Ref.As<AIController>() && !CState.IsUser(C)) {
            AdjustLevelForAI(*C);
        }
        C->bActive = true;
    }
    CombatPostInit();
    if (CState.AIControllers.empty() && CState.ToSpawnAmount() > 0) {
        // Fighters still to come only ever come back through a dead bot.
        engine::Log::Warning("No bot made it into the battle: nobody else will join", gameObject().Name());
        // Raising x to y declares that nobody is still to come: with {5, 20} it becomes {20, 20}.
        // ReuseBot does the same when the arena has no respawn point.
        CState.ActiveMaxPlayers.x = CState.ActiveMaxPlayers.y;
    }
    // Must precede CheckCombatEnd: CombatEndRoutine refuses to start while bRunning is false, so a
    // battle decided at this point would never finish.
    CState.bRunning = true;
    // A battle may be decided before anyone fights (no bots, or the user's fighter failed to load).
    CheckCombatEnd();
}

// Replaces the forbidden skill lists of the bots and the user with those from the settings. An
// empty list in the settings leaves the controller's own list as it is.
void CombatGameMode::CombatPreInit() {
    if (!CSettings) {
        return;
    }
    if (!CSettings->ForbiddenSkillsForAI.empty()) {
        for (const engine::Ref<AIController>& Bot : CState.AIControllers) {
            if (Bot) {
                Bot->ForbiddenSkills = CSettings->ForbiddenSkillsForAI;
            }
        }
    }
    if (!CSettings->ForbiddenSkillsForPlayer.empty() && CState.User()) {
        CState.User()->ForbiddenSkills = CSettings->ForbiddenSkillsForPlayer;
    }
}

void CombatGameMode::CombatPostInit() {
    AimCamFOV = CamBaseFOV;
    if (PlayerController* User = CState.Player.Get()) {
        pawnSizeChange_ = User->EventOnPawnSizeChange.Add(
            [this](engine::Ref<CombatPawn> Pawn) { OnUserPawnSizeChange(Pawn); });
        // The event reports only later changes, so the handler is called once by hand to fit the
        // camera to the size the pawn starts with.
        OnUserPawnSizeChange(User->Pawn);
    }
    for (const engine::Ref<CombatPawnController>& C : CState.AllControllers) {
        if (C) {
            C->ApplyStatsEffects();
        }
    }
    InitCombatSettingsEffects();
}

void CombatGameMode::InitCombatSettingsEffects() {
    if (!CSettings) {
        return;
    }
    for (const engine::Ref<CombatPawnController>& Ref : CState.AllControllers) {
        CombatPawnController* C = Ref.Get();
        if (!C) {
            continue;
        }
        // Compared with CState.User() rather than by controller type, so a user's fighter played
        // by a bot brain still receives the player effects.
        const bool bUser = C == CState.User();
        // Copied: an effect may change the settings' lists through the registry.
        const std::vector<FEffect> Effects = bUser ? CSettings->PlayerEffects : CSettings->AIEffects;
        for (const FEffect& Effect : Effects) {
            C->ApplyEffect(&Effect);
        }
    }
}

// Does nothing in the base mode. It is called for each bot before activation, and again after
// ReuseBot has revived one as a new fighter.
void CombatGameMode::AdjustLevelForAI(CombatPawnController& /*Controller*/) {}

// ---------------------------------------------------------------------------------- the camera

engine::VirtualCamera* CombatGameMode::MainCombatCam() {
    // Null without an initialisation object or its camera; the callers then skip their camera
    // work.
    CombatInitialization* Init = CInit.Get();
    return Init ? Init->MainVCam.Get() : nullptr;
}

// Sets only the target, kept between CamBaseFOV and CamMaxFOV; the visible change comes from the
// easing in Update.
void CombatGameMode::SetCameraFOV(float NewFOV) {
    AimCamFOV = std::clamp(NewFOV, CamBaseFOV, CamMaxFOV);
}

void CombatGameMode::CameraFOVMF(float MF) {
    std::ostringstream Text;
    Text << "CAM MF: " << MF;
    engine::Log::Warning(Text.str());
    // The factors accumulate: calls with 1.2 and then 1.5 multiply the modifier by 1.8 in total.
    // The modifier itself is not limited, only the field of view computed from it.
    CameraFOVModifier *= MF;
    if (engine::VirtualCamera* VCam = MainCombatCam()) {
        // Set at once; the per-frame easing carries it back towards AimCamFOV.
        VCam->fieldOfView = std::clamp(CameraFOVModifier * CamBaseFOV, CamBaseFOV, CamMaxFOV);
    }
}

void CombatGameMode::OnUserPawnSizeChange(engine::Ref<CombatPawn> Pawn) {
    if (!Pawn) {
        return;
    }
    // Without a level-up config the factor stays 1 and the target is the base field of view. A
    // factor below 1 gives the same result, because SetCameraFOV does not go under the base.
    float MF = 1.f;
    if (Configs::Exist()) {
        if (const std::shared_ptr<LevelUpConfigSO> LevelUp = Configs::GetLevelUpConfig()) {
            MF = LevelUp->GetCamFOVMF(Pawn->transform().LocalScale().x);
        }
    }
    SetCameraFOV(CamBaseFOV * MF);
}

void CombatGameMode::Update() {
    const float Dt = static_cast<float>(engine().time().deltaTime);
    // Time counts only while the battle runs, so neither the loading cover nor the delay before
    // the end screen adds to it.
    if (CState.bRunning && CState.CStatistics) {
        CState.CStatistics->ElapsedTime += Dt;
    }
    if (engine::VirtualCamera* VCam = MainCombatCam(); VCam && VCam->fieldOfView != AimCamFOV) {
        // Closes a share of the remaining gap each frame: with a speed of 2 and a frame of 0.1 s,
        // a gap of 10 shrinks by 2. The clamp to 1 makes a very long frame land on the target
        // instead of passing it.
        VCam->fieldOfView += (AimCamFOV - VCam->fieldOfView) * std::clamp(Dt * CamFOVChangeSpeed, 0.f, 1.f);
    }
}

// ---------------------------------------------------------------------------------- deaths

void CombatGameMode::OnCombatHeroDead(engine::Ref<CombatPawnController> Controller, int KillerID) {
    CombatPawnController* C = Controller.Get();
    if (!C) {
        return;
    }
    // The pawn's death is handled even after the battle has ended; only the kill accounting and
    // the effects below depend on bRunning.
    C->HandlePawnDeath();
    if (!CState.bRunning) {
        return;
    }
    OnCombatHeroDead_Routine(*C, KillerID);
    OnCombatHeroDead_Svistoperdelki(KillerID);
}

void CombatGameMode::OnCombatHeroDead_Routine(CombatPawnController& Controller, int KillerID) {
    if (!CState.CStatistics) {
        CState.CStatistics = std::make_unique<CombatStatistics>();
    }
    CState.CStatistics->OnKill(KillerID);
    CombatPawn* Victim = Controller.Pawn.Get();
    if (!Victim) {
        return;
    }
    const int VictimUID = Victim->FCPlayer->UID;
    // A fighter that killed itself earns no XP. The killer is also looked up and tested, since a
    // KillerID need not lead to a controller.
    if (KillerID != VictimUID) {
        if (CombatPawnController* Killer = CState.GetController(KillerID)) {
            Killer->AddXP(CSettings ? CSettings->ExpForKill : 0, Victim->transform().Position());
        }
    }
    if (Orb::CombatUI* UI = CombatUI.Get()) {
        UI->HandleKill(CState, *Victim->FCPlayer, CState.GetHero(KillerID), KillerID);
    }
}

void CombatGameMode::OnCombatHeroDead_Svistoperdelki(int KillerID) {
    // Played once per battle. Counting who is left would call an extra life's second death a
    // first blood again, and miss one when two fighters fall in the same step.
    if (!bFirstBloodPlayed) {
        bFirstBloodPlayed = true;
        Lumo::Audio::PlaySound(kFirstBloodSound, -1);
    }
    if (KillerID == 0) {
        Lumo::VibroController::Vibrate(Lumo::VibroController::EVibroPower::MEDIUM);
    }
}

// Second step of a death. An extra life is spent first, and that fighter is never reported to
// CState as dead. Otherwise the death is recorded, and a bot is either reused for a fighter still
// to come or ended. The user is neither reused nor ended here, because a revive may still be
// offered.
void CombatGameMode::OnCombatHeroDeadEnd(engine::Ref<CombatPawnController> Controller) {
    CombatPawnController* C = Controller.Get();
    CombatPawn* Pawn = C ? C->Pawn.Get() : nullptr;
    if (!Pawn) {
        engine::Log::Error("Something went wrong!", gameObject().Name());
    } else if (Pawn->Revives >= 1) {
        --Pawn->Revives;
        ReviveWithInvulnerability(*C);
    } else {
        CState.OnHeroDead(Pawn->FCPlayer->UID);
        if (C != CState.User()) {
            if (CState.ToSpawnAmount() > 0) {
                ReuseBot(*C);
            } else {
                C->EndPlay();
            }
        }
    }
    // Reached from every branch, since the battle can also be decided by a death whose pawn is
    // gone.
    CheckCombatEnd();
}

void CombatGameMode::ReviveWithInvulnerability(CombatPawnController& Controller) {
    // Revived before the skills are used, so that they act on a fighter that is back in play. Both
    // an extra life and an accepted revive offer come through here.
    Controller.Revive();
    Controller.UseSkill(Configs::GetSkill(kInvulnerabilitySkill));
    Controller.UseSkill(Configs::GetSkill(kInstantReloadingSkill));
}

// Brings the next waiting fighter into the battle using the dead bot's controller and pawn. With
// {5, 20}, one reuse gives {6, 20}. The UID stays the same and the name is new.
void CombatGameMode::ReuseBot(CombatPawnController& Controller) {
    CState.ActiveMaxPlayers.x += 1;
    engine::GameObject* Point = Env ? Env->GetRespawnPoint() : nullptr;
    if (!Point) {
        engine::Log::Error("There are no available safe spawn points!", gameObject().Name());
        Controller.EndPlay();
        // The arena cannot place anyone again, so the fighters still to come never will.
        CState.ActiveMaxPlayers.x = CState.ActiveMaxPlayers.y;
        return;
    }
    // Moved before Revive, so the bot comes back at the respawn point and not where it fell.
    Controller.SetPawnPos(Point->transform().Position());
    if (CombatPawn* Pawn = Controller.Pawn.Get()) {
        Pawn->FCPlayer->HeroName = NextBotName();
    }
    Controller.Revive();
    AdjustLevelForAI(Controller);
}

// ---------------------------------------------------------------------------------- the end

void CombatGameMode::CheckCombatEnd() {
    const CombatResult::EResult Result = CState.IsCombatEnd();
    if (Result == CombatResult::EResult::NONE) {
        return;
    }
    // No offer to a user whose fighter never made it onto the field.
    if (Result == CombatResult::EResult::LOSE && CState.GetPlayerHero() && IsReviveAvailable() &&
        !CState.bPlayerReviveIsInProgress) {
        StartRoutine(ReviveRoutine());
        return;
    }
    StartCombatEnd(Result, CombatEndCoroutineDelaySec);
}

bool CombatGameMode::IsReviveAvailable() {
    // With three or fewer remaining the defeat stands and no offer is made.
    return CState.RemainedPlayersCount() > 3;
}

engine::Routine CombatGameMode::ReviveRoutine() {
    // Raised before the wait, so that a further check during the popup delay does not start a
    // second offer.
    CState.bPlayerReviveIsInProgress = true;
    co_await engine::WaitForSeconds(RevivePopupDelaySec);
    // Left through the settings meanwhile, or back on its feet already: no offer.
    CombatPawn* User = CState.GetPlayerHero();
    // The state is read again because the battle may have ended during the wait. Clearing the flag
    // on this path lets a later defeat bring a new offer.
    if (!CState.bRunning || !User || User->Live()) {
        CState.bPlayerReviveIsInProgress = false;
        co_return;
    }
    const engine::Ref<CombatGameMode> Self = SelfRef<CombatGameMode>();
    if (Orb::CombatUI* UI = CombatUI.Get()) {
        UI->ShowRevivePanel(
            CSettings ? CSettings->ReviveCost : Lumo::Item{},
            [Self] {
                if (Self) {
                    Self->OnReviveSuccess();
                }
            },
            [Self] {
                if (Self) {
                    Self->OnReviveExit();
                }
            });
    } else {
        // With no UI to ask, the offer counts as declined.
        OnReviveExit();
    }
}

void CombatGameMode::OnReviveSuccess() {
    if (CombatPawnController* User = CState.User(); User && User->Pawn) {
        ReviveWithInvulnerability(*User);
    }
    CState.bPlayerReviveIsInProgress = false;
    // The others may have fallen while the panel was open, so being the only one left after the
    // revive is an immediate win.
    if (CState.RemainedPlayersCount() == 1) {
        StartCombatEnd(CombatResult::EResult::WIN, kReviveOutcomeDelaySec);
    }
    if (CState.CStatistics) {
        // Still reaches the final result when the win above was started, because CombatEndRoutine
        // reads the statistics only after its delay.
        CState.CStatistics->OnRevive(0);
    }
}

void CombatGameMode::OnReviveExit() {
    CState.bPlayerReviveIsInProgress = false;
    // The outcome is asked for again after the flag is cleared instead of assuming a defeat, since
    // the field may have changed while the panel was open.
    const CombatResult::EResult Result = CState.IsCombatEnd();
    if (Result != CombatResult::EResult::NONE) {
        StartCombatEnd(Result, kReviveOutcomeDelaySec);
    }
}

void CombatGameMode::OnRevivePanelClosed() {
    CState.bPlayerReviveIsInProgress = false;
}

bool CombatGameMode::IsReviveForAddAvailable() {
    if (!OrbGameInstance::Exist()) {
        // Without a game instance there is no ad service to ask, so the revive is simply
        // available.
        return true;
    }
    if (!RewardedAds().IsLoaded()) {
        return false;
    }
    // With a limit of 1, the offer stands while the user has 0 revives and is gone after the
    // first.
    return CState.GetPlayerStatistics().Revives < RevivesForAddLimit;
}

void CombatGameMode::StartCombatEnd(CombatResult::EResult Result, float Delay) {
    StartRoutine(CombatEndRoutine(Result, Delay));
}

engine::Routine CombatGameMode::CombatEndRoutine(CombatResult::EResult Result, float Delay) {
    // The first ending wins. Any later one, such as a settings exit during the delay, finds
    // bRunning already false and stops here, so the reward is granted once.
    if (!CState.bRunning) {
        engine::Log::Error("Combat end coroutine is already running!", gameObject().Name());
        co_return;
    }
    CState.bRunning = false;
    bEndStarted = true;
    co_await engine::WaitForSeconds(Delay);
    if (CombatEnvironment* Arena = Env.Get()) {
        Arena->EndPlay();
    }
    if (Result == CombatResult::EResult::WIN && CState.CStatistics) {
        // A winner nobody fell before (no bots at all) still finishes first.
        auto It = CState.CStatistics->Data.find(0);
        // A Place still equal to the default means that none was ever recorded. It has to be fixed
        // before GetCombatResult copies the statistics and derives the reward from them.
        if (It == CState.CStatistics->Data.end() || It->second.Place == CombatPlayerStatistics{}.Place) {
            CState.CStatistics->UpdatePlace(0, 0);
        }
    }
    EndPlay(GetCombatResult(Result));
}

// Place gives up to 0.7 and kills give 0.3 once they reach a fifth of M. With M = 10, place 4 and
// 1 kill: 7/10 x 0.7 + 1/2 x 0.3 = 0.64. The clamp covers many kills at the top and a place beyond
// M, which would give a negative value; M of 0 or less returns 0 before the division.
float CombatGameMode::BasePerfomance(const CombatPlayerStatistics& Stats, int M) {
    if (M <= 0) {
        return 0.f;
    }
    const float FM = static_cast<float>(M);
    const float Value = ((FM - static_cast<float>(Stats.Place) + 1.f) / FM) * 0.7f +
                        (static_cast<float>(Stats.Kills) / (FM * 0.2f)) * 0.3f;
    return std::clamp(Value, 0.f, 1.f);
}

float CombatGameMode::CalculatePerfomance(const CombatPlayerStatistics& Stats, int M) {
    return BasePerfomance(Stats, M);
}

CombatResult CombatGameMode::GetCombatResult(CombatResult::EResult Result) {
    CombatResult Out;
    Out.Result = Result;
    Out.Mode = Mode();
    // Copied first, because the reward is computed from these statistics.
    Out.PlayerStats = CState.GetPlayerStatistics();
    Out.Reward = GetCombatReward(Out.PlayerStats);
    return Out;
}

std::vector<Lumo::Item> CombatGameMode::GetCombatReward(const CombatPlayerStatistics& PlayerStats) {
    return CSettings ? CSettings->GetReward(PlayerStats) : std::vector<Lumo::Item>{};
}

// Ends the battle for the player. The result is granted before the UI receives it, and the bots
// are removed only after the UI has been told.
void CombatGameMode::EndPlay(const CombatResult& Result) {
    pawnSizeChange_.Disconnect();
    CState.CResult = Result;
    // The reward, the statistics, the rating and LastReward are one save, before the end screen
    // shows them (the reward is updated in place as the inventory took it).
    GrantCombatResult(CState.CResult);
    if (Orb::CombatUI* UI = CombatUI.Get()) {
        UI->OnCombatEnd(CState.CResult, Mode());
    }
    if (OrbGameInstance::Exist()) {
        if (OrbUtils* Utils = OrbGameInstance::I()->OrbUtils.Get()) {
            engine::Canvas* Canvas = CombatUI ? CombatUI->ScreenSpaceCanvas() : nullptr;
            const engine::Ref<Orb::CombatUI> UI = CombatUI;
            // The condition is also true when the UI is gone or has no end screen, so the rating
            // request never waits for a screen that cannot settle.
            Utils->RateGame(Canvas ? &Canvas->transform() : nullptr,
                            [UI] { return !UI || !UI->UICombatEnd || UI->IsEndScreenSettled(); });
        }
    }
    EndPlayDestroyPawns(CState.CResult);
    OrbGameInstance::OnCombatEndResult(CState.CResult);

    if (!CombatUI || !CombatUI->UICombatEnd) {
        std::ostringstream Text;
        Text << "Combat result: " << ResultName(Result.Result) << ", place " << Result.PlayerStats.Place
             << ", kills " << Result.PlayerStats.Kills << ", performance " << Result.PlayerStats.Perfomance
             << ", reward items " << Result.Reward.size();
        engine::Log::Info(Text.str(), "no end screen: going home");
        // There is no home button to press without an end screen, so the way home starts by
        // itself.
        StartRoutine(HomeWithoutEndScreen());
    }
}

engine::Routine CombatGameMode::HomeWithoutEndScreen() {
    co_await engine::WaitForSeconds(NoEndScreenHomeDelaySec);
    OnHomeClick();
}

void CombatGameMode::EndPlayDestroyPawns(const CombatResult& /*Result*/) {
    // Dropped first, so the deaths handled below are no longer counted as kills or answered with a
    // revive.
    deathConnections_.clear();
    for (const engine::Ref<CombatPawnController>& Ref : CState.AllControllers) {
        CombatPawnController* C = Ref.Get();
        if (!C || C == CState.User()) {
            continue;
        }
        // Bots already dead are skipped; those out of the battle were ended when they fell.
        if (C->Pawn && C->Pawn->Live()) {
            C->HandlePawnDeath();
            C->EndPlay();
        }
    }
    // Player is the human controller and can be null when a bot brain plays the user's fighter, so
    // the joystick is handled apart from the fighter.
    if (PlayerController* Human = CState.Player.Get(); Human && Human->JInput) {
        Human->JInput->SetEnabled(false);
    }
    // The user's fighter stays on the field for the end screen, still: input or bot brain alike.
    if (CombatPawnController* User = CState.User(); User && User->Pawn) {
        User->bActive = false;
        if (User->Pawn->MoveComp) {
            User->Pawn->MoveComp->Move({});
        }
    }
}

// ---------------------------------------------------------------------------------- leaving

void CombatGameMode::Settings_Exit() {
    if (CState.CStatistics) {
        // Recorded before the end starts, so the result built after the delay contains this place.
        // The defeat goes straight to StartCombatEnd, without a revive offer.
        CState.CStatistics->UpdatePlace(0, kSettingsExitLivePlayers);
    }
    StartCombatEnd(CombatResult::EResult::LOSE, kSettingsExitDelaySec);
}

void CombatGameMode::OnHomeClick() {
    // The button and the automatic way home both end up here; the flag lets only the first call
    // load the lobby.
    if (bLeaving) {
        return;
    }
    bLeaving = true;
    LoadUnderCover(&OrbGameInstance::LoadLobby);
}

void CombatGameMode::LoadUnderCover(void (OrbGameInstance::*Load)()) {
    const std::shared_ptr<CombatSettingsSO> Settings = CSettings;
    engine::Engine* Eng = &engine();
    // Captures the settings and the engine instead of the mode, so it does not depend on the mode
    // still existing when the cover runs it.
    auto Go = [Settings, Eng, Load] {
        if (OrbGameInstance::Exist()) {
            (OrbGameInstance::I()->*Load)();
            return;
        }
        // Started straight into an arena: play another one.
        const std::string Scene = Settings ? Settings->GetSceneName() : std::string();
        // An empty scene name loads nothing and the current arena stays.
        if (!Scene.empty()) {
            Eng->scenes().LoadScene(Scene);
        }
    };
    if (Lumo::UILoaderBetween* Cover = Loader.Get()) {
        Cover->Show(Go);
    } else {
        Go();
    }
}

// The event handlers hold a plain pointer to this mode, so every connection must be cut before it
// is gone.
void CombatGameMode::OnDestroy() {
    initComplete_.Disconnect();
    pawnSizeChange_.Disconnect();
    deathConnections_.clear();
}

} // namespace Orb
