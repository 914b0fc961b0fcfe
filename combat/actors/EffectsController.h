#pragma once
// Runs a pawn's effects: queued additions and removals, the per-frame countdown and the one-second
// tick.

#include "combat/actors/EffectBase.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Orb {

class CombatPawn;

class EffectsController : public engine::Component {
public:
    // Each activated effect.
    engine::Event<engine::Ref<CombatPawn>, EffectBase*> EventOnNewEffect;
    engine::Ref<CombatPawn> Owner;
    // Running.
    std::vector<std::shared_ptr<EffectBase>> AllEffects;
    // Queued for activation.
    std::vector<std::shared_ptr<EffectBase>> ToAdd;
    // Queued for removal.
    std::vector<std::shared_ptr<EffectBase>> ToRemove;
    // The one-second tick routine; 0 when none.
    engine::RoutineId TickCoroutineHandle = 0;
    float OneSec = 1.f;
    bool bActive = false;
    // A tick pass is in progress.
    bool bTicking = false;

    void BeginPlay(engine::Ref<CombatPawn> OwnerToSet);
    void Revive();
    void HandleDeath();
    void EndPlay();
    void ApplyEffect(std::shared_ptr<EffectBase> EBase);
    void RemoveEffect(const std::string& EffectUID);
    EffectBase* GetEffect(const std::string& uid) const;
    void ToggleTickCoroutine(bool bOn);

protected:
    void Awake() override;
    void Update() override;

private:
    // Merges into a running unique effect of the same UID, or activates and tracks it.
    void AddEffect(const std::shared_ptr<EffectBase>& Effect);
    void RemovalPass();
    engine::Routine TickRoutine();
};

} // namespace Orb
