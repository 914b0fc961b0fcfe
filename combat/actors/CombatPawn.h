#pragma once
// A fighter's body in the arena. It owns the components that act on it (movement, arrows, guns,
// health, effects, visual, badge) and its battle level, and forwards pickups and the end of its death
// sequence to its controller.

#include "combat/modes/FCombatPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "meta/AProgress.h"
#include "meta/ProgressConfigSO.h"

#include <memory>
#include <string>

namespace engine {
class Collider2D;
}

namespace Orb {

class CombatPawnController;
class AIController;
class AIAgent;
class CombatMovement2D;
class MoveAimArrows;
class CombatFirePower;
class Health;
class EffectsController;
class CombatPawnVisual;
class UICombatPawn;
class PickupItem;

class CombatPawn : public engine::Component {
public:
    // A pickup entered (true) or left (false) the trigger.
    engine::Event<engine::Ref<PickupItem>, bool> EventOnPickupTrigger;
    // The disable routine after death has finished.
    engine::Event<engine::Ref<CombatPawn>> EventOnCombatHeroDeadEnd;
    // Raised by AnimTrigger (the ANIM_TRIGGER effect).
    engine::Event<const std::string&> EventOnAnimTrigger;
    // Added experience raised the level.
    engine::Event<engine::Ref<CombatPawn>> EventOnLevelUpdate;

    engine::Ref<engine::Collider2D> ColliderTrigger;
    engine::Ref<CombatPawnController> Controller;
    engine::Ref<CombatMovement2D> MoveComp;
    engine::Ref<MoveAimArrows> Arrows;
    engine::Ref<CombatFirePower> FirePower;
    // Bots only.
    engine::Ref<Orb::AIAgent> AIAgent;
    engine::Ref<Orb::Health> Health;
    engine::Ref<EffectsController> Effects;
    // Shared with the battle's start data; never null.
    std::shared_ptr<FCombatPlayer> FCPlayer = std::make_shared<FCombatPlayer>();
    // False while invisible; enemy searches skip invisible pawns.
    bool bVisible = true;
    float DisableAfterDeathDelay = 0.01f;
    // Extra lives, spent by the game mode.
    int Revives = 0;
    engine::Ref<UICombatPawn> PawnUI;
    // Experience thresholds of the battle levels, from the pawn's template.
    std::shared_ptr<const ProgressConfigSO> LevelsProgressConfig;
    // Created at BeginPlay.
    std::unique_ptr<AProgress> Levels;
    engine::Ref<CombatPawnVisual> MyVisual;
    float ImpulseSpeedMF = 1.f;
    float ImpulseTime = 0.f;
    // The pending disable routine; 0 when none.
    engine::RoutineId DisableCoroutineHandle = 0;

    // Alive while HP > 0.
    bool Live() const;

    void BeginPlay(engine::Ref<CombatPawnController> ControllerToSet);
    void Revive();
    void HandleDeath();
    void EndPlay();
    void AnimTrigger(const std::string& AnimUID);
    void InitAI(engine::Ref<AIController> Ctr);
    void DisableHeroAfterDelay(float Delay);
    void DeadVFX();
    void ApplyImpulse(engine::Collider2D& collision);
    // Levels gained (zero or negative when none).
    int AddXP(int Delta);

    // The battle level (CurrentLevel of Levels; -1 before BeginPlay).
    int CurrentLevel() const;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    engine::Routine DisableRoutine(float Delay);
    int PickupLayer = 12;
};

} // namespace Orb
