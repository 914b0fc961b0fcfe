#pragma once
// The battle's referee: builds the start data, has the arena and the fighters built, follows every
// death, awards experience for kills, decides revives and the end, computes the result and the
// reward, and hands them to the end screen, the profile and the game instance. The base class is a
// complete free-for-all; the modes refine it through the virtual operations below (in this order).

#include "combat/modes/CombatStartData.h"
#include "combat/modes/CombatState.h"
#include "combat/modes/ECombatMode.h"
#include "combat/modes/RandomNames.h"
#include "core/AManager.h"
#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class VirtualCamera;
} // namespace engine

namespace Lumo {
class UILoaderBetween;
class PostProcessEffects;
} // namespace Lumo

namespace Orb {

class CombatSettingsSO;
class CombatInitialization;
class CombatEnvironment;
class CombatUI;
class OrbGameInstance;
class EmojiController;
class CombatPawnController;
class CombatPawn;
class BossFight;

class CombatGameMode : public Lumo::AManager<CombatGameMode> {
public:
    // The mode this object reports; set by the template that made it (modes without a class of
    // their own yet).
    ECombatMode ModeValue = ECombatMode::TBA;

    // Found in the scene at start when a template did not set them.
    engine::Ref<Lumo::UILoaderBetween> Loader;
    engine::Ref<CombatInitialization> CInit;
    engine::Ref<CombatEnvironment> Env;
    engine::Ref<Orb::CombatUI> CombatUI;
    engine::Ref<Lumo::PostProcessEffects> PPEffects;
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
    // Until the battle screen has an end screen, the battle goes home by itself this long after its
    // end (the result is logged).
    float NoEndScreenHomeDelaySec = 2.f;

    CombatState CState;
    // The game instance's current settings unless set before the mode starts.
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

    // The revive offer was declined.
    void OnReviveExit();
    void OnRevivePanelClosed();
    void CheckCombatEnd();

    // The base performance: clamp(((M - Place + 1) / M) * 0.7 + (Kills / (M * 0.2)) * 0.3, 0, 1).
    static float BasePerfomance(const CombatPlayerStatistics& Stats, int M);

    // The user's fighter for the start data: UID 0, the next team, the user's name and form.
    FCombatPlayer MakeUserFighter();
    // A bot fighter: the next team, a fresh name and a random base form.
    FCombatPlayer MakeBotFighter(int ID);
    // A name no fighter of this battle has had yet (until the table runs out).
    std::string NextBotName();

    // The boss script of a boss mode; null in the others.
    virtual BossFight* GetBossFight() { return nullptr; }

    // Whether the end routine has started (the battle may still be waiting out its delay).
    bool IsEnding() const { return bEndStarted; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Begin play: settings, start data, the fighters' initialisation, the combat state.
    void BeginPlay();
    void OnInitComplete(const std::vector<engine::Ref<CombatPawnController>>& Controllers);
    void OnCombatHeroDead(engine::Ref<CombatPawnController> Controller, int KillerID);
    void OnCombatHeroDeadEnd(engine::Ref<CombatPawnController> Controller);
    // The death's sound and vibration.
    void OnCombatHeroDead_Svistoperdelki(int KillerID);
    void OnUserPawnSizeChange(engine::Ref<CombatPawn> Pawn);
    // Revive() plus the invulnerability and instant reloading skills.
    void ReviveWithInvulnerability(CombatPawnController& Controller);
    // A dead bot comes back as a new fighter at a respawn point.
    void ReuseBot(CombatPawnController& Controller);
    void StartCombatEnd(CombatResult::EResult Result, float Delay);

    engine::Routine ReviveRoutine();
    engine::Routine CombatEndRoutine(CombatResult::EResult Result, float Delay);
    engine::Routine HomeWithoutEndScreen();
    // Loads the next scene (the game instance's Load, or this arena again when the battle was started
    // on its own) under the cover between scenes.
    void LoadUnderCover(void (OrbGameInstance::*Load)());

private:
    engine::Connection initComplete_;
    engine::Connection pawnSizeChange_;
    std::vector<engine::Connection> deathConnections_;
    std::optional<RandomNames> botNames_;
    std::unique_ptr<BotNameDraw> nameDraw_;
    bool bFirstBloodPlayed = false;
    bool bEndStarted = false;
    bool bLeaving = false;
};

} // namespace Orb
