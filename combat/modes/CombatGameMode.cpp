#include "combat/modes/CombatGameMode.h"

#include "combat/actors/CombatPawnController.h"
#include "combat/modes/CombatRewardGrant.h"
#include "core/CombatSettingsSO.h"
#include "core/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "items/User.h"
#include "services/RewardedAd.h"
#include "ui/CombatUI.h"
#include "ui/CombatUIBuild.h"
#include "ui/UILoaderBetween.h"

#include <algorithm>
#include <sstream>

namespace Orb {

namespace {
// Stand-in until the real battle lands: a few seconds, then a coin flip for the result, a place and
// some kills. A loss with fighters left is offered the revive, which buys another stretch.
engine::Routine PlaceholderBattle(CombatGameMode& Mode) {
    Mode.CState.bRunning = true;
    if (!Mode.CState.CStatistics) {
        Mode.CState.CStatistics = std::make_unique<CombatStatistics>();
    }
    const int Fighters = std::max(Mode.CSettings ? Mode.CSettings->ActiveMaxPlayers.y : 10, 2);
    Mode.CState.ActiveMaxPlayers = {Fighters, Fighters};
    engine::Random& Rng = Mode.engine().random();
    for (;;) {
        co_await engine::WaitForSeconds(Mode.PlaceholderBattleSeconds);
        Mode.CState.CStatistics->ElapsedTime += Mode.PlaceholderBattleSeconds;
        CombatPlayerStatistics& Mine = Mode.CState.CStatistics->Data[0];
        Mine.Kills += Rng.Range(0, 4);
        const bool bWin = Rng.Range(0, 2) == 0;
        Mine.Place = bWin ? 1 : Rng.Range(2, Fighters + 1);
        if (Mine.Kills >= 2 && !Mine.Achievements) {
            Mine.Achievements = std::vector<std::string>{"FirstBlood", "Doublekill"};
        }
        if (!bWin && Mine.Place > 4 && Mode.CombatUI && !Mode.CState.bPlayerReviveIsInProgress) {
            Mode.CState.bPlayerReviveIsInProgress = true;
            co_await engine::WaitForSeconds(Mode.RevivePopupDelaySec);
            struct Choice {
                bool bDecided = false;
                bool bRevived = false;
            };
            auto Decision = std::make_shared<Choice>();
            Mode.CombatUI->ShowRevivePanel(
                Mode.CSettings ? Mode.CSettings->ReviveCost : Lumo::Item(),
                [Decision] { Decision->bDecided = Decision->bRevived = true; },
                [Decision] { Decision->bDecided = true; });
            co_await engine::WaitUntil([Decision] { return Decision->bDecided; });
            Mode.CState.bPlayerReviveIsInProgress = false;
            if (Decision->bRevived) {
                Mode.CState.CStatistics->OnRevive(0);
                continue;
            }
        }
        break;
    }
    Mode.CState.bRunning = false;
    Mode.EndPlay(Mode.GetCombatResult(Mode.CState.CStatistics->Data[0].Place == 1
                                          ? CombatResult::EResult::WIN
                                          : CombatResult::EResult::LOSE));
}
} // namespace

engine::VirtualCamera* CombatGameMode::MainCombatCam() {
    return nullptr;
}

float CombatGameMode::CalculatePerfomance(const CombatPlayerStatistics& Stats, int M) {
    if (M <= 0) {
        return 0.f;
    }
    const float FM = static_cast<float>(M);
    const float Value = ((FM - static_cast<float>(Stats.Place) + 1.f) / FM) * 0.7f +
                        (static_cast<float>(Stats.Kills) / (FM * 0.2f)) * 0.3f;
    return std::clamp(Value, 0.f, 1.f);
}

void CombatGameMode::CameraFOVMF(float MF) {
    std::ostringstream Text;
    Text << "CAM MF: " << MF;
    engine::Log::Warning(Text.str());
    CameraFOVModifier *= MF;
}

void CombatGameMode::SetCameraFOV(float NewFOV) {
    AimCamFOV = std::clamp(NewFOV, CamBaseFOV, CamMaxFOV);
}

bool CombatGameMode::IsReviveForAddAvailable() {
    if (!OrbGameInstance::Exist()) {
        return true;
    }
    if (!RewardedAds().IsLoaded()) {
        return false;
    }
    const auto It =
        CState.CStatistics ? CState.CStatistics->Data.find(0) : decltype(CState.CStatistics->Data.end()){};
    const int Revives = CState.CStatistics && It != CState.CStatistics->Data.end() ? It->second.Revives : 0;
    return Revives < RevivesForAddLimit;
}

void CombatGameMode::EndPlay(const CombatResult& Result) {
    CState.CResult = Result;
    // The reward, the statistics and the rating are one save, before the end screen shows them.
    GrantCombatResult(CState.CResult);
    if (CombatUI) {
        CombatUI->OnCombatEnd(CState.CResult, Mode());
    } else if (OrbGameInstance::Exist()) {
        OrbGameInstance::I()->LoadLobby();
    }
    OrbGameInstance::OnCombatEndResult(CState.CResult);
}

void CombatGameMode::OnHomeClick() {
    const auto Go = [] {
        if (OrbGameInstance::Exist()) {
            OrbGameInstance::I()->LoadLobby();
        } else if (CombatGameMode::Exist() && CombatGameMode::I()->CSettings) {
            const std::string Scene = CombatGameMode::I()->CSettings->GetSceneName();
            if (!Scene.empty()) {
                CombatGameMode::I()->engine().scenes().LoadScene(Scene);
            }
        }
    };
    // The cover of the scene (the declared Loader field names another class), looked up once here.
    if (auto* Cover = engine().FindObjectOfType<Lumo::UILoaderBetween>(true)) {
        Cover->Show(Go, false);
    } else {
        Go();
    }
}
void CombatGameMode::Settings_Exit() {}
void CombatGameMode::CombatPreInit() {}
void CombatGameMode::CombatPostInit() {}
void CombatGameMode::InitCombatSettingsEffects() {}
void CombatGameMode::OnInitRoutine(const std::vector<engine::Ref<CombatPawnController>>& Controllers) {
    CState.OnCombatInitComplete(Controllers);
}
void CombatGameMode::AdjustLevelForAI(CombatPawnController& /*Controller*/) {}
bool CombatGameMode::IsReviveAvailable() {
    return CState.RemainedPlayersCount() > 3;
}
void CombatGameMode::EndPlayDestroyPawns(const CombatResult& /*Result*/) {}
void CombatGameMode::OnReviveSuccess() {}
void CombatGameMode::OnCombatHeroDead_Routine(CombatPawnController& /*Controller*/, int /*KillerID*/) {}

CombatResult CombatGameMode::GetCombatResult(CombatResult::EResult Result) {
    CombatResult Out;
    Out.Result = Result;
    Out.Mode = Mode();
    if (CState.CStatistics) {
        if (auto It = CState.CStatistics->Data.find(0); It != CState.CStatistics->Data.end()) {
            Out.PlayerStats = It->second;
        }
    }
    Out.PlayerStats.PlayerUID = 0;
    Out.PlayerStats.Perfomance = CalculatePerfomance(Out.PlayerStats, CState.ActiveMaxPlayers.y);
    Out.Reward = GetCombatReward(Out.PlayerStats);
    return Out;
}

std::vector<Lumo::Item> CombatGameMode::GetCombatReward(const CombatPlayerStatistics& PlayerStats) {
    return CSettings ? CSettings->GetReward(PlayerStats) : std::vector<Lumo::Item>{};
}

CombatStartData CombatGameMode::GenerateStartData() {
    return {};
}

void CombatGameMode::OnReviveExit() {}
void CombatGameMode::OnRevivePanelClosed() {
    CState.bPlayerReviveIsInProgress = false;
}
void CombatGameMode::CheckCombatEnd() {}

void CombatGameMode::Start() {
    if (!CSettings) {
        CSettings = OrbGameInstance::GetCurrentCombatSettings();
    }
    if (!CombatUI) {
        CombatUI = engine::MakeRef(BuildCombatUI(engine()));
    }
    StartRoutine(PlaceholderBattle(*this));
}

void CombatGameMode::Update() {}

} // namespace Orb
