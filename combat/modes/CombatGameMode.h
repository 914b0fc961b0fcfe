#pragma once
// The battle's referee: builds the start data, has the arena and the fighters built, follows every
// death, awards experience for kills, decides revives and the end, computes the result and the
// reward, and hands them to the end screen, the profile and the game instance. The base class is a
// complete free-for-all; the modes refine it through the virtual operations below (in this order).

#include "combat/modes/CombatStartData.h"
#include "combat/modes/CombatState.h"
#include "combat/modes/ECombatMode.h"
#include "core/AManager.h"
#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace engine {
class Camera;
class VirtualCamera;
} // namespace engine

namespace Orb {

class CombatSettingsSO;
class CombatInitialization;
class CombatEnvironment;
class CombatUI;
class UILoaderBetween;
class PostProcessEffects;
class EmojiController;
class CombatPawnController;
class CombatPawn;

class CombatGameMode : public Lumo::AManager<CombatGameMode> {
public:
    // The mode this object reports; set by the template that made it.
    ECombatMode ModeValue = ECombatMode::TBA;
    // Stand-in battle length until the real battle lands.
    float PlaceholderBattleSeconds = 3.f;

    engine::Ref<UILoaderBetween> Loader;
    engine::Ref<CombatInitialization> CInit;
    engine::Ref<CombatEnvironment> Env;
    engine::Ref<Orb::CombatUI> CombatUI;
    engine::Ref<PostProcessEffects> PPEffects;
    engine::Ref<EmojiController> Emo;
    engine::Ref<engine::Camera> Cam;

    float CamBaseFOV = 20;
    float CamMaxFOV = 40;
    // Product of every range multiplier applied so far.
    float CameraFOVModifier = 1.f;
    float AimCamFOV = 20;
    float CamFOVChangeSpeed = 1;
    int RevivesForAddLimit = 1;
    float CombatEndCoroutineDelaySec = 0.25f;
    float RevivePopupDelaySec = 0.25f;

    CombatState CState;
    std::shared_ptr<CombatSettingsSO> CSettings;
    int TeamCounter = 0;

    // Overridable, in this order.
    virtual engine::VirtualCamera* MainCombatCam();
    virtual ECombatMode Mode() const { return ModeValue; }
    virtual float CalculatePerfomance(const CombatPlayerStatistics& Stats, int M);
    // A range effect started (MF) or ended (1 / MF) on some pawn.
    virtual void CameraFOVMF(float MF);
    virtual void SetCameraFOV(float NewFOV);
    virtual bool IsReviveForAddAvailable();
    virtual void EndPlay(const CombatResult& Result);
    virtual void OnHomeClick();
    virtual void Settings_Exit();
    virtual void CombatPreInit();
    virtual void CombatPostInit();
    virtual void InitCombatSettingsEffects();
    virtual void OnInitRoutine(const std::vector<engine::Ref<CombatPawnController>>& Controllers);
    virtual void AdjustLevelForAI(CombatPawnController& Controller);
    virtual bool IsReviveAvailable();
    virtual void EndPlayDestroyPawns(const CombatResult& Result);
    virtual void OnReviveSuccess();
    virtual void OnCombatHeroDead_Routine(CombatPawnController& Controller, int KillerID);
    virtual CombatResult GetCombatResult(CombatResult::EResult Result);
    virtual std::vector<Lumo::Item> GetCombatReward(const CombatPlayerStatistics& PlayerStats);
    virtual CombatStartData GenerateStartData();

    void OnReviveExit();
    void OnRevivePanelClosed();
    void CheckCombatEnd();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Orb
