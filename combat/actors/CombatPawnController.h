#pragma once
// A fighter's brain: owns one pawn at a time, levels it, applies its skills and effects, aims at the
// nearest enemy and fires. The player's and the bots' controllers derive from it.

#include "combat/actors/FEffect.h"
#include "combat/actors/FSkill.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CircleCollider2D;
class GameObject;
} // namespace engine

namespace Orb {

class CombatPawn;
class PickupItem;
enum class EEmojiType : int;

class CombatPawnController : public engine::Component {
public:
    // The pawn's HP reached 0: this controller and the killer's participant ID.
    engine::Event<engine::Ref<CombatPawnController>, int> EventOnHeroDead;
    engine::Event<engine::Ref<CombatPawnController>> EventOnHeroDeadEnd;
    // The pawn's scale was set from its level.
    engine::Event<engine::Ref<CombatPawn>> EventOnPawnSizeChange;

    engine::Ref<CombatPawn> Pawn;
    bool bAutoFire = true;
    // Level-up choices not yet made.
    int UnselectedSkills = 0;
    // Times each skill was taken in this battle (filled on first use).
    std::map<std::string, int> SkillsTable;
    // Button skills owned.
    std::vector<FSkill> ActiveSkills;
    // Scene time at which each active skill is ready again.
    std::map<std::string, float> ActiveSkillsCooldowns;
    // Never offered to this fighter.
    std::vector<std::string> ForbiddenSkills;
    // Seconds between aim updates.
    float AimTrackingDelay = 0.5f;
    // Thinks and fires only while true; set by the game mode.
    bool bActive = false;

    // Overridable, in this order.
    virtual void BeginPlay(engine::Ref<CombatPawn> NewPawn);
    virtual void Revive();
    virtual void SetLevel(int LevelToSet, int LevelDelta);
    virtual void Pawn_EventOnPickupTrigger(engine::Ref<PickupItem> Item, bool bInRange);
    virtual void HandlePawnDeath();
    virtual void EndPlay();
    virtual void SetPawnPos(engine::Vec3 Pos);
    // Levels gained.
    virtual int AddXP(int XP, engine::Vec3 Pos);
    virtual void AddNewSkill(int NewSkills);
    virtual void Pawn_EventOnLevelUpdate(engine::Ref<CombatPawn> InPawn);
    virtual void ControllerUpdate(float DeltaTime);
    virtual void AutoFireUpdate();
    virtual void Health_EventOnChange(int CurrentHP, int MaxHP, int Delta, int InstigatorID);
    virtual void UpdateAimTracking();
    virtual engine::Ref<CombatPawn> GetNearestEnemy();
    virtual bool AddNewActiveSkill(const FSkill* SkillData);
    virtual void PleaseSelectTheSkill();
    virtual void SkillSelectRoutine(const std::vector<FSkill>& Skills);
    virtual void OnSkillSelected(const FSkill* SelectedSkill);
    // The scale set.
    virtual float UpdatePawnSize(int DeltaLevel);

    void ApplySkill(const FSkill* SkillData);
    void ApplySkill(const std::string& SkillUID);
    void UseSkill(const FSkill* SkillData);
    void CountSkill(const std::string& SkillUID);
    void ApplyEffect(const FEffect* EffectData);
    void ApplyEffect(const std::string& EffectUID);
    void RemoveEffect(const std::string& EffectUID);

    bool HasActiveSkill(const std::string& UID) const;
    void UpdateActiveSkillCooldown(const std::string& SkillUID, float Cooldown);
    bool IsActiveSkillReadyToUse(const std::string& SkillUID) const;
    void UseActiveSkill(const std::string& SkillUID);
    void UseActiveSkill(int Index);

    // Guns that reach the tracked target and can fire now, in order.
    std::vector<int> GunsInRangeAndReady();
    void ShowEmoji(EEmojiType Type);
    // Empty hook the game mode calls once after initialisation.
    virtual void ApplyStatsEffects() {}

    // Scene time in seconds.
    float SceneTime() const;

protected:
    void Update() override;
    void OnDestroy() override;

    engine::Routine AimTrackingRoutine();
    void Pawn_EventOnCombatHeroDeadEnd(engine::Ref<CombatPawn> InPawn);

    // The four pawn subscriptions made at BeginPlay.
    engine::Connection HealthChangeConnection;
    engine::Connection PickupConnection;
    engine::Connection DeadEndConnection;
    engine::Connection LevelConnection;
    engine::RoutineId AimTrackingHandle = 0;

private:
    // The tracked target and its circle collider, looked up when the target changes.
    engine::Ref<engine::GameObject> TrackedTarget;
    engine::Ref<engine::CircleCollider2D> TrackedTargetCollider;
};

} // namespace Orb
