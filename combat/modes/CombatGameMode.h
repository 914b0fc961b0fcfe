#pragma once
// The battle's referee. For now a stand-in: the battle lasts a few seconds of scene time and ends in
// a win or a loss drawn from the engine's generator; the result goes to the game instance and the
// game returns to the lobby.

#include "combat/modes/CombatState.h"
#include "combat/modes/ECombatMode.h"
#include "core/AManager.h"

namespace Orb {

class CombatGameMode : public Lumo::AManager<CombatGameMode> {
public:
    // The mode this object reports; set by the template that made it.
    ECombatMode ModeValue = ECombatMode::TBA;
    float PlaceholderBattleSeconds = 3.f;
    bool bRunning = false;
    CombatResult CResult;
    CombatState CState;
    // Zoom factor the range effects put on the battle camera.
    float CameraFOVModifier = 1.f;

    virtual ECombatMode Mode() const { return ModeValue; }
    // A range effect started (MF) or ended (1 / MF) on some pawn.
    virtual void CameraFOVMF(float MF);

protected:
    void Start() override;

private:
    engine::Routine BattleRoutine();
};

} // namespace Orb
