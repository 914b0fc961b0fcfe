#pragma once
// The boss script both boss modes follow: the boss (fighter 1) waits dormant and enlarged while a
// camera flight presents it; the user walking into the trigger area wakes it, with effects on both
// sides and the duel camera; each step of health it loses makes it stronger; a one-time paid skill
// point in the arena sells the user a bonus effect. The performance is the damage dealt to the boss.

#include "combat/actors/FEffect.h"
#include "combat/modes/CombatPlayerStatistics.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Collider2D;
class DollyCart;
class Random;
class GameObject;
class VirtualCamera;
} // namespace engine

namespace Orb {

class BossDuelCombatSettingsSO;
class CombatGameMode;
class CombatPawn;
class CombatPawnController;
class SupplyPointTriggerEnter;
class UIBossHealthBar;
enum class EPointType : int;

// The area around the dormant boss; the user's fighter entering it wakes the boss.
class BossTriggerPoint : public engine::Component {
protected:
    void OnTriggerEnter2D(engine::Collider2D& Other) override;
};

// The presentation: a camera cart running 0 -> 1 along its track.
class BossCamCinematicHelper : public engine::Component {
public:
    engine::Event<engine::Ref<BossCamCinematicHelper>> EventOnCinematicFinish;
    engine::Ref<engine::DollyCart> CDC;

protected:
    void Update() override;
};

class BossFight {
public:
    // Where the script stands, in order.
    enum class EStage { NONE, DORMANT, PRESENTED, ACTIVE, DEFEATED };

    static constexpr int BossUID = 1;
    static constexpr float MinBossScale = 1.5f;
    static constexpr float MaxBossScale = 3.5f;
    static constexpr int ActiveSkillDraws = 4;
    static constexpr int DuelUserLevel = 10;
    static constexpr const char* BossArt = "art/boss/BOSS.svg";

    EStage Stage = EStage::NONE;
    engine::Ref<engine::VirtualCamera> BossDuelCam;
    float SavedBlendTime = 2;
    float PrevPercent = 1;
    FEffect SkillsEffect;
    engine::Ref<SupplyPointTriggerEnter> SkillsPointTrigger;
    bool bSelected = false;
    // Times the enhancement effects were applied (each step counts).
    int Enhancements = 0;

    // The settings as boss settings; null (logged once) when the asset is of another kind.
    const BossDuelCombatSettingsSO* Settings(CombatGameMode& Mode);

    void PreInit(CombatGameMode& Mode);
    void PostInit(CombatGameMode& Mode, bool bDuel);
    void ActivateBoss(CombatGameMode& Mode);
    void AdjustLevelForAI(CombatGameMode& Mode, CombatPawnController& Controller);
    float Perfomance(CombatGameMode& Mode, const CombatPlayerStatistics& Stats);
    void EndPlay(CombatGameMode& Mode);
    // Every frame: keeps the boss looking a boss (its art and size survive evolutions and level-ups).
    void Update(CombatGameMode& Mode);
    CombatPawn* Boss(CombatGameMode& Mode) const;

    // Enhancements due when the boss's health fraction falls from Prev to Now (0: none yet, the loss
    // keeps accumulating).
    static int EnhanceSteps(float Prev, float Now, float Step);
    // clamp(Scale x Coef, 1.5, 3.5); the scale unchanged when Coef <= 0.
    static float BossScale(float Scale, float Coef);
    // (1 - boss health fraction) x 0.9 + 0.1 / (revives + 1).
    static float DamagePerfomance(float BossHealthFraction, int Revives);
    // Up to 4 uniform draws from the list; a drawn UID leaves it, an empty one only spends the draw.
    static std::vector<std::string> DrawActiveSkills(std::vector<std::string> Available, engine::Random& Rng);

private:
    void BuildArenaProps(CombatGameMode& Mode, CombatPawn& Boss, CombatPawn& User);
    void StartPresentation(CombatGameMode& Mode, CombatPawn& Boss, CombatPawn& User);
    void OnBossHealth(CombatGameMode& Mode, int HP, int MaxHP);
    void OnSkillPoint(CombatGameMode& Mode, EPointType Type, engine::Ref<CombatPawn> Pawn);
    void ShowHugeArmorVFX(CombatGameMode& Mode, CombatPawn& Owner, float DurationLeft);
    void ApplyBossLook(CombatPawn& Boss);

    bool bWrongSettingsLogged = false;
    float BossScaleValue = 0;
    float SavedBossArmor = 1;
    engine::Ref<engine::GameObject> Props;
    engine::Ref<BossCamCinematicHelper> Cinematic;
    engine::Ref<UIBossHealthBar> HealthBar;
    engine::Connection bossHealth_;
    engine::Connection skillPoint_;
    engine::Connection cinematicFinish_;
    engine::Connection bossSize_;
};

} // namespace Orb
