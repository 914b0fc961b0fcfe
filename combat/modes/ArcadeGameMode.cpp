/*
 * Runs one arcade stage from its start data to the load of the next stage. ArcadeStartData copies
 * the configured stage and adds its bots, then CombatPreInit puts the state kept in the user's
 * ArcadeUserData onto the fighter and CombatPostInit offers the carried picks. A win in EndPlay
 * moves the shared ArcadeProgress on first; if the chapter still has stages, a routine swaps the
 * arena for a supply point. OnHomeClick then opens that stop instead of leaving, and
 * TransferToTheNextStage stores the fighter and loads combat again, closing the circle.
 */
#include "combat/modes/ArcadeGameMode.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/Health.h"
#include "combat/actors/PlayerController.h"
#include "combat/modes/ArcadeProgress.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatInitialization.h"
#include "combat/modes/SupplyPoint.h"
#include "core/CombatSettingsSO.h"
#include "core/Configs.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Joystick.h"
#include "items/User.h"
#include "ui/CombatUI.h"
#include "ui/SupplyPointInfoPanel.h"
#include "ui/UILoaderBetween.h"

#include <algorithm>
#include <cmath>

namespace Orb {

namespace {

// Either the game instance or its user may be absent, so the result can be null and the callers
// here test it before use.
User* LiveUser() {
    return OrbGameInstance::Exist() ? OrbGameInstance::I()->Usr.Get() : nullptr;
}

ArcadeProgress* LiveProgress() {
    User* U = LiveUser();
    return U ? U->ArcadeProgressData.get() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------- the fighter's state

ArcadeDataBetweenCombats ArcadeGameMode::TakePlayerState(const CombatPawnController& Controller) {
    ArcadeDataBetweenCombats Data;
    const CombatPawn* Pawn = Controller.Pawn.Get();
    if (Pawn && Pawn->Levels) {
        Data.CurrentLevel = Pawn->Levels->CurrentLevel;
        // CurrentAmount is a running total and CurrentInterval.Amount the part of it below this
        // level, so the difference is what was earned inside the level: a total of 130 with an
        // interval amount of 100 carries 30. ApplyPlayerState adds it back the same way.
        Data.XPAmount = std::max(0, Pawn->Levels->CurrentAmount - Pawn->Levels->CurrentInterval.Amount);
    }
    Data.UnselectedSkills = Controller.UnselectedSkills;
    // Without usable health HPPercent stays 0, IsValid() is then false, and the next stage ignores
    // the whole record. A fighter at 0 HP ends up the same way.
    if (Pawn && Pawn->Health && Pawn->Health->MaxHP > 0) {
        Data.HPPercent = static_cast<float>(Pawn->Health->HP) / static_cast<float>(Pawn->Health->MaxHP);
    }
    // Flattens the counts into repeats, so a table of A twice and B once becomes A, A, B.
    // ApplyPlayerState applies one skill per entry and so arrives at the same counts.
    for (const auto& [UID, Count] : Controller.SkillsTable) {
        for (int i = 0; i < Count; ++i) {
            Data.SelectedSkills.push_back(UID);
        }
    }
    return Data;
}

void ArcadeGameMode::ApplyPlayerState(CombatPawnController& Controller,
                                      const ArcadeDataBetweenCombats& Data) {
    CombatPawn* Pawn = Controller.Pawn.Get();
    if (!Pawn) {
        return;
    }
    // The level goes first because the experience below is added to CurrentInterval.Amount, which
    // has to belong to the restored level by then.
    Controller.SetLevel(Data.CurrentLevel, 0);
    if (Pawn->Levels) {
        Pawn->Levels->CurrentAmount = Pawn->Levels->CurrentInterval.Amount + std::max(0, Data.XPAmount);
        Pawn->Levels->ReportProgress(0);
    }
    // Assigned rather than added, and after SetLevel, so the carried number replaces whatever
    // count the controller holds at this point.
    Controller.UnselectedSkills = std::max(0, Data.UnselectedSkills);
    RestoreHealth(Controller, Data.HPPercent);
    // The table is rebuilt by the skills themselves, one count per application.
    for (const std::string& UID : Data.SelectedSkills) {
        Controller.ApplySkill(UID);
    }
}

// Writes the health fields directly instead of going through healing or damage. A missing pawn, a
// maximum of 0 or less and a dead fighter are left alone, so this cannot bring anyone back to
// life.
void ArcadeGameMode::RestoreHealth(CombatPawnController& Controller, float HPPercent) {
    CombatPawn* Pawn = Controller.Pawn.Get();
    Health* H = Pawn ? Pawn->Health.Get() : nullptr;
    if (!H || H->MaxHP <= 0 || !Pawn->Live()) {
        return;
    }
    const float Wanted = std::clamp(HPPercent, 0.f, 1.f) * static_cast<float>(H->MaxHP);
    // Rounding up favours the fighter: 0.5 of 75 is 37.5 and becomes 38. The lower bound of 1
    // keeps a living fighter alive even when the fraction is 0.
    H->HP = std::clamp(static_cast<int>(std::ceil(Wanted)), 1, H->MaxHP);
    // Taken from the rounded HP, not from HPPercent, so the two fields agree: 38 of 75 rather than
    // exactly 0.5.
    H->Percent = static_cast<float>(H->HP) / static_cast<float>(H->MaxHP);
    // The fields were set by hand, so listeners such as health bars have to be told by hand too.
    H->EventOnChange.Invoke(H->HP, H->MaxHP, 0, -1);
}

// Both arguments are held by value across the waits: the fraction no longer depends on
// ArcadeUserData, and the Ref shows whether the controller still exists when the routine resumes.
engine::Routine ArcadeGameMode::SettleCarriedHealth(engine::Ref<CombatPawnController> Controller,
                                                    float HPPercent) {
    // The carried skills take effect on the effects' next pass; the level-up heals among them must not
    // heal the fighter again, so the health it left with is set once more after them.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (CombatPawnController* C = Controller.Get()) {
        RestoreHealth(*C, HPPercent);
    }
}

int ArcadeGameMode::BotTargetLevel(float AILevelCoef, int UserLevel) {
    return engine::math::RoundToEven(AILevelCoef * static_cast<float>(UserLevel)); // the product in float
}

// ---------------------------------------------------------------------------------- the stage

CombatStartData ArcadeGameMode::ArcadeStartData() {
    // The copy made here is also what AdjustLevelForAI and GetCombatResult read later. When no
    // stage is found it is emptied, and they fall back to a coefficient of 1 and the sub-mode
    // NONE.
    if (const ArcadeCombat* Stage = Configs::GetCurrentArcadeCombat()) {
        CurrentCombat = *Stage;
    } else {
        CurrentCombat.reset();
        engine::Log::Error("No arcade stage at the current progress: the settings' fighters play",
                           gameObject().Name());
    }
    CombatStartData Data = CombatGameMode::GenerateStartData();
    if (CurrentCombat) {
        Data.ActiveMaxPlayers = CurrentCombat->Players;
    }
    // IDs start at 1, so a limit of 4 adds bots 1, 2 and 3, and a limit of 1 adds none.
    for (int ID = 1; ID < Data.ActiveMaxPlayers.x; ++ID) {
        Data.Players.push_back(MakeBotFighter(ID));
    }
    return Data;
}

CombatStartData ArcadeGameMode::GenerateStartData() {
    return ArcadeStartData();
}

// The base step comes first, since the state is applied to the controller found in CState.
// ApplyPlayerState sets the health at once, and the routine sets it again after the skills have
// worked.
void ArcadeGameMode::CombatPreInit() {
    CombatGameMode::CombatPreInit();
    User* U = LiveUser();
    CombatPawnController* Controller = CState.User();
    if (U && Controller && U->ArcadeUserData && U->ArcadeUserData->IsValid()) {
        ApplyPlayerState(*Controller, *U->ArcadeUserData);
        StartRoutine(SettleCarriedHealth(engine::MakeRef(Controller), U->ArcadeUserData->HPPercent));
    }
}

void ArcadeGameMode::CombatPostInit() {
    CombatGameMode::CombatPostInit();
    if (CombatPawnController* Controller = CState.User()) {
        // The picks carried from the last stage are offered now.
        Controller->AddNewSkill(0);
    }
}

// Levels are only ever raised here. With a coefficient of 0.8 and a user at level 10 the target is
// 8, so a level 3 bot gets 5 picks and level 8, while a level 9 bot is left as it is.
void ArcadeGameMode::AdjustLevelForAI(CombatPawnController& Controller) {
    const CombatPawn* UserPawn = CState.GetPlayerHero();
    CombatPawn* Bot = Controller.Pawn.Get();
    if (!UserPawn || !Bot) {
        return;
    }
    const float Coef = CurrentCombat ? CurrentCombat->AILevelCoef : 1.f;
    const int Target = BotTargetLevel(Coef, UserPawn->CurrentLevel());
    const int Level = Bot->CurrentLevel();
    if (Level < Target) {
        Controller.AddNewSkill(Target - Level);
        Controller.SetLevel(Target, Target - Level);
    }
}

CombatResult ArcadeGameMode::GetCombatResult(CombatResult::EResult Result) {
    CombatResult Out = CombatGameMode::GetCombatResult(Result);
    Out.SubMode = CurrentCombat ? CurrentCombat->SubMode : ECombatSubMode::NONE;
    return Out;
}

// ---------------------------------------------------------------------------------- the end

void ArcadeGameMode::EndPlay(const CombatResult& Result) {
    // The reward, the statistics and the campaign's step are one save.
    engine::PrefsStore::Batch Batch(engine().prefs());
    CombatGameMode::EndPlay(Result);
    ArcadeProgress* Progress = LiveProgress();
    // A loss leaves the position untouched at this point; the run goes back to its first stage
    // when the lobby calls OnLobbyLoad.
    if (Result.Result != CombatResult::EResult::WIN || !Progress) {
        return;
    }
    // Must come before HasCombats, which then asks about the next stage. In a chapter of 3 stages,
    // winning index 2 moves it to 3 and HasCombats turns false.
    Progress->OnCombatResult(true);
    const bool bMoreStages = Progress->HasCombats();
    if (bMoreStages) {
        StartRoutine(LoadSupplyPointRoutine());
        ArcadeProgress::SetBest(std::max(ArcadeProgress::GetBest(), Progress->CombatIndex));
    } else {
        // The best result counts within the current chapter, so finishing that chapter starts it
        // over.
        ArcadeProgress::SetBest(0);
    }
    Progress->Save();
}

// Loads the supply point over as many frames as it takes, then hides the arena, shows the stop and
// moves the user onto it. If the template or its SupplyPoint component is missing, the lobby is
// loaded so that the player is not left in a finished arena.
engine::Routine ArcadeGameMode::LoadSupplyPointRoutine() {
    engine::GameObject* Made = nullptr;
    if (engine::AssetLoader* Assets = engine().GetSystem<engine::AssetLoader>()) {
        auto Handle = Assets->LoadAsync<engine::ObjectTemplate>(SupplyPointAddress);
        while (!Handle.IsDone()) {
            co_await engine::NextFrame();
        }
        if (const engine::ObjectTemplate* Template = Handle.Result()) {
            Made = Template->Instantiate(engine());
        }
        // Fetched again because frames may have passed in the wait above. The handle is released
        // only after Instantiate has used the template.
        if (engine::AssetLoader* Again = engine().GetSystem<engine::AssetLoader>()) {
            Again->Release(Handle);
        }
    }
    SupplyPoint* SP = Made ? Made->GetComponent<SupplyPoint>() : nullptr;
    if (!SP) {
        engine::Log::Error("ERROR! Unable to load Supply Point!", gameObject().Name());
        if (Made) {
            engine::GameObject::Destroy(Made);
        }
        if (OrbGameInstance::Exist()) {
            OrbGameInstance::I()->LoadLobby();
        }
        co_return;
    }
    if (CombatEnvironment* Arena = Env.Get()) {
        Arena->gameObject().SetActive(false);
        if (Arena->ExperienceContainer) {
            Arena->ExperienceContainer->SetActive(false);
        }
    }
    // Together with the SetActive below this makes IsAtSupplyPoint true, which changes what
    // Settings_Exit does. The info panel is handed over before the object is activated and set up.
    SPComp = engine::MakeRef(SP);
    if (Orb::CombatUI* UI = CombatUI.Get()) {
        SP->InfoPanel = engine::MakeRef(UI->SupplyPointPanel());
    }
    Made->SetActive(true);
    SP->Setup(MainCombatCam());
    CamBaseFOV = SP->CamFOV;
    AimCamFOV = SP->CamFOV;
    if (PlayerController* Player = CState.Player.Get()) {
        Player->OnSupplyPointEnterRoutine(SP->SpawnPosition());
    } else if (CombatPawnController* Controller = CState.User()) {
        // The bots' brain drives the user (the balance lab): the same stop without the screen's bar.
        Controller->SetPawnPos(SP->SpawnPosition());
        if (CombatPawn* Pawn = Controller->Pawn.Get(); Pawn && Pawn->Effects) {
            Pawn->Effects->ToggleTickCoroutine(false);
        }
    }
}

bool ArcadeGameMode::IsAtSupplyPoint() const {
    return SPComp && SPComp->gameObject().ActiveInHierarchy();
}

// After a win with stages left, the button removes the end screen and gives the controls back for
// the supply point. In other cases, and once a transfer has begun, the base mode handles it.
void ArcadeGameMode::OnHomeClick() {
    const ArcadeProgress* Progress = LiveProgress();
    const bool bOnToSupply = CState.CResult.Result == CombatResult::EResult::WIN && Progress &&
                             Progress->HasCombats() && OrbGameInstance::Exist();
    if (!bOnToSupply || bTransferring) {
        CombatGameMode::OnHomeClick();
        return;
    }
    if (Orb::CombatUI* UI = CombatUI.Get()) {
        if (engine::GameObject* End = UI->UICombatEnd.Get()) {
            // Gone, not only hidden: its reward and ad hooks are done with, and must not answer the
            // supply point's own ads.
            End->SetActive(false);
            engine::GameObject::Destroy(End);
        }
        if (UI->InCombatUI) {
            UI->InCombatUI->SetActive(true);
        }
        UI->ShowCombatUI();
    }
    if (CombatPawnController* Controller = CState.User()) {
        // The bots' brain would only wander here: the lab walks the fighter itself.
        Controller->bActive = CState.Player.IsAlive();
    }
    if (PlayerController* Player = CState.Player.Get(); Player && Player->JInput) {
        Player->JInput->SetEnabled(true);
    }
    ShowStageTrack();
}

// CombatIndex has already been advanced by the win, so the track is shown for the stage to come.
// Nothing is drawn when the UI, the progress, the config or the chapter is missing.
void ArcadeGameMode::ShowStageTrack() {
    Orb::CombatUI* UI = CombatUI.Get();
    const ArcadeProgress* Progress = LiveProgress();
    const std::shared_ptr<ArcadeConfigSO> Config = Configs::GetArcadeConfig();
    if (!UI || !Progress || !Config) {
        return;
    }
    if (const ArcadeChapter* Chapter =
            Config->GetCurrentChapter(Progress->DifficultyIndex, Progress->ChapterIndex)) {
        UI->ShowStageTrack(*Chapter, Progress->CombatIndex);
    }
}

void ArcadeGameMode::Settings_Exit() {
    if (IsAtSupplyPoint()) {
        // Names the base version on purpose: this class's own OnHomeClick would see the won stage
        // and return to the supply point instead of leaving.
        CombatGameMode::OnHomeClick();
        return;
    }
    CombatGameMode::Settings_Exit();
}

void ArcadeGameMode::TransferToTheNextStage() {
    // The flag is not cleared in this class, so a second call cannot store the fighter or start
    // the load twice.
    if (bTransferring) {
        return;
    }
    bTransferring = true;
    User* U = LiveUser();
    const CombatPawnController* Controller = CState.User();
    if (U && Controller) {
        U->ArcadeUserData = TakePlayerState(*Controller);
    } else {
        engine::Log::Error("Unable to save Player Pawn data between arcade comabts!", gameObject().Name());
    }
    LoadUnderCover(&OrbGameInstance::LoadCombat);
}

} // namespace Orb
