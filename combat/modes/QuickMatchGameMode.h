#pragma once
// Quick match: the free-for-all against bots. The user and x - 1 bots start; bots are raised to the
// user's level scaled by the user's recent performance; the user's kills count in the profile.

#include "combat/modes/CombatGameMode.h"

namespace Orb {

class QuickMatchGameMode : public CombatGameMode {
public:
    ECombatMode Mode() const override { return ECombatMode::QUICK_MATCH; }
    CombatStartData GenerateStartData() override;
    void AdjustLevelForAI(CombatPawnController& Controller) override;
    void OnCombatHeroDead_Routine(CombatPawnController& Controller, int KillerID) override;
};

} // namespace Orb
