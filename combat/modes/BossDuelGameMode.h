#pragma once
// The boss duel: the user, raised to level 10, against one boss (fighter 1) following the boss
// script; the performance is the damage dealt to the boss.

#include "combat/modes/BossFight.h"
#include "combat/modes/CombatGameMode.h"

namespace Orb {

class BossDuelGameMode : public CombatGameMode {
public:
    BossFight Fight;

    ECombatMode Mode() const override { return ECombatMode::BOSS_DUEL; }
    engine::VirtualCamera* MainCombatCam() override;
    CombatStartData GenerateStartData() override;
    void AdjustLevelForAI(CombatPawnController& Controller) override;
    bool IsReviveAvailable() override { return true; }
    void CombatPreInit() override;
    void CombatPostInit() override;
    float CalculatePerfomance(const CombatPlayerStatistics& Stats, int M) override;
    void EndPlay(const CombatResult& Result) override;
    BossFight* GetBossFight() override { return &Fight; }

protected:
    void Update() override;
};

} // namespace Orb
