#include "combat/modes/CombatGameMode.h"

#include "core/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <sstream>

namespace Orb {

void CombatGameMode::CameraFOVMF(float MF) {
    std::ostringstream Text;
    Text << "CAM MF: " << MF;
    engine::Log::Warning(Text.str());
    CameraFOVModifier *= MF;
}

void CombatGameMode::Start() {
    StartRoutine(BattleRoutine());
}

engine::Routine CombatGameMode::BattleRoutine() {
    bRunning = true;
    co_await engine::WaitForSeconds(PlaceholderBattleSeconds);
    bRunning = false;

    CResult = CombatResult{};
    CResult.Mode = Mode();
    CResult.Result =
        engine().random().Range(0, 2) == 0 ? CombatResult::EResult::WIN : CombatResult::EResult::LOSE;
    CResult.PlayerStats.PlayerUID = 0;
    if (OrbGameInstance::Exist()) {
        OrbGameInstance::I()->LastReward = CResult.Reward;
    }
    OrbGameInstance::OnCombatEndResult(CResult);
    OrbGameInstance::Save();
    if (OrbGameInstance::Exist()) {
        OrbGameInstance::I()->LoadLobby();
    }
}

} // namespace Orb
