#include "combat/modes/CombatGameMode.h"

#include "combat/actors/CombatPawnController.h"
#include "core/CombatSettingsSO.h"
#include "core/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <sstream>

namespace Orb {

namespace {
// Stand-in until the real battle lands: a few seconds, then a coin flip.
engine::Routine PlaceholderBattle(CombatGameMode& Mode) {
    Mode.CState.bRunning = true;
    co_await engine::WaitForSeconds(Mode.PlaceholderBattleSeconds);
    Mode.CState.bRunning = false;
    Mode.EndPlay(Mode.GetCombatResult(Mode.engine().random().Range(0, 2) == 0 ? CombatResult::EResult::WIN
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
    return true;
}

void CombatGameMode::EndPlay(const CombatResult& Result) {
    CState.CResult = Result;
    if (OrbGameInstance::Exist()) {
        OrbGameInstance::I()->LastReward = Result.Reward;
    }
    OrbGameInstance::OnCombatEndResult(Result);
    OrbGameInstance::Save();
    if (OrbGameInstance::Exist()) {
        OrbGameInstance::I()->LoadLobby();
    }
}

void CombatGameMode::OnHomeClick() {}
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
    Out.PlayerStats.PlayerUID = 0;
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
    StartRoutine(PlaceholderBattle(*this));
}

void CombatGameMode::Update() {}

} // namespace Orb
