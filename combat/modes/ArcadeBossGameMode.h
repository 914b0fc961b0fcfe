#pragma once
// An arcade stage against a boss: the arcade stage (carried fighter, progress, supply point) with the
// boss script; the boss is fighter 1, added after the stage's own bots.

#include "combat/modes/ArcadeGameMode.h"
#include "combat/modes/BossFight.h"

namespace Orb {

class ArcadeBossGameMode : public ArcadeGameMode {
public:
    BossFight Fight;

    engine::VirtualCamera* MainCombatCam() override;
    CombatStartData GenerateStartData() override;
    void AdjustLevelForAI(CombatPawnController& Controller) override;
    void CombatPreInit() override;
    void CombatPostInit() override;
    float CalculatePerfomance(const CombatPlayerStatistics& Stats, int M) override;
    void EndPlay(const CombatResult& Result) override;
    BossFight* GetBossFight() override { return &Fight; }

protected:
    void Update() override;
};

} // namespace Orb
