#pragma once
// One stage of an arcade run. The stage's fighters and bot levels come from the arcade config; the
// user's fighter arrives as the last stage left it (level, experience, picks, health, skills). A won
// stage moves the progress on and, while the chapter has stages left, turns the arena into a supply
// point whose exit leads into the next stage.

#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/ArcadeDataBetweenCombats.h"
#include "combat/modes/CombatGameMode.h"

#include <optional>

namespace Orb {

class SupplyPoint;

class ArcadeGameMode : public CombatGameMode {
public:
    static constexpr const char* SupplyPointAddress = "BP_SupplyPoint";

    // The stage being played (a copy: the config may be reloaded meanwhile).
    std::optional<ArcadeCombat> CurrentCombat;
    // The supply point once loaded.
    engine::Ref<SupplyPoint> SPComp;

    ECombatMode Mode() const override { return ECombatMode::ARCADE; }
    CombatStartData GenerateStartData() override;
    void CombatPreInit() override;
    void CombatPostInit() override;
    void EndPlay(const CombatResult& Result) override;
    void OnHomeClick() override;
    void Settings_Exit() override;
    bool IsReviveAvailable() override { return true; }
    void AdjustLevelForAI(CombatPawnController& Controller) override;
    CombatResult GetCombatResult(CombatResult::EResult Result) override;

    // Saves the user's fighter for the next stage and loads it.
    void TransferToTheNextStage();
    bool IsAtSupplyPoint() const;

    // The fighter's state as the next stage needs it.
    static ArcadeDataBetweenCombats TakePlayerState(const CombatPawnController& Controller);
    // Level, experience within the level, picks, health (rounded up) and skills, in that order.
    static void ApplyPlayerState(CombatPawnController& Controller, const ArcadeDataBetweenCombats& Data);
    // Health = the fraction of the maximum, rounded up (at least 1 for a living fighter).
    static void RestoreHealth(CombatPawnController& Controller, float HPPercent);
    // AILevelCoef x the user's level, ties to even.
    static int BotTargetLevel(float AILevelCoef, int UserLevel);

protected:
    // The arcade start data with its bots; the boss stage adds its boss after them.
    CombatStartData ArcadeStartData();
    bool bTransferring = false;

private:
    engine::Routine LoadSupplyPointRoutine();
    engine::Routine SettleCarriedHealth(engine::Ref<CombatPawnController> Controller, float HPPercent);
    void ShowStageTrack();
};

} // namespace Orb
