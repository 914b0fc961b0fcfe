/*
 * Moves effects from a waiting queue through activation and countdown to reversal. ApplyEffect and
 * RemoveEffect only queue; Update then activates what waits, counts the running effects down and
 * removes the expired ones. A coroutine ticks the running effects separately, and while its pass
 * is on, bTicking keeps Update from changing the running list. BeginPlay sets the owner that
 * activation needs, Revive starts the updates and the tick, and EndPlay stops both and reverses
 * what still runs.
 */
#include "combat/actors/EffectsController.h"

#include "combat/actors/CombatPawn.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

#include <algorithm>

namespace Orb {

void EffectsController::BeginPlay(engine::Ref<CombatPawn> OwnerToSet) {
    Owner = OwnerToSet;
    AllEffects.clear();
    ToAdd.clear();
    ToRemove.clear();
}

void EffectsController::Awake() {
    // Nothing runs before the pawn is revived.
    SetEnabled(bActive);
}

void EffectsController::Revive() {
    bActive = true;
    SetEnabled(true);
    // A leftover handle has to go first: ToggleTickCoroutine refuses to start while one is set.
    if (TickCoroutineHandle != 0) {
        StopRoutine(TickCoroutineHandle);
        TickCoroutineHandle = 0;
    }
    ToggleTickCoroutine(true);
}

void EffectsController::HandleDeath() {
    // A snapshot: an effect's reaction may apply or remove others through the pawn's controller.
    const std::vector<std::shared_ptr<EffectBase>> Running = AllEffects;
    for (const auto& Effect : Running) {
        Effect->OnPawnDead();
    }
}

void EffectsController::EndPlay() {
    bActive = false;
    SetEnabled(false);
    if (TickCoroutineHandle != 0) {
        StopRoutine(TickCoroutineHandle);
        TickCoroutineHandle = 0;
    }
    // A routine stopped in the middle of a pass cannot reset this itself, and a flag left set
    // would hold back additions and removals in Update.
    bTicking = false;
    ToRemove.insert(ToRemove.end(), AllEffects.begin(), AllEffects.end());
    RemovalPass();
}

void EffectsController::ApplyEffect(std::shared_ptr<EffectBase> EBase) {
    if (EBase) {
        ToAdd.push_back(std::move(EBase));
    }
}

void EffectsController::RemoveEffect(const std::string& EffectUID) {
    if (EffectUID.empty()) {
        return;
    }
    // Searches running effects only, so one still waiting in ToAdd is not found; with several of
    // the same UID the first is queued.
    const auto It = std::find_if(AllEffects.begin(), AllEffects.end(),
                                 [&](const auto& Effect) { return Effect->Data.UID == EffectUID; });
    if (It != AllEffects.end()) {
        ToRemove.push_back(*It);
    }
}

EffectBase* EffectsController::GetEffect(const std::string& uid) const {
    const auto It = std::find_if(AllEffects.begin(), AllEffects.end(),
                                 [&](const auto& Effect) { return Effect->Data.UID == uid; });
    return It == AllEffects.end() ? nullptr : It->get();
}

void EffectsController::ToggleTickCoroutine(bool bOn) {
    const std::string Context = gameObject().Name();
    if (bOn) {
        if (TickCoroutineHandle != 0) {
            engine::Log::Error("Unable to Run! Tick Coroutine is already running!", Context);
        } else {
            TickCoroutineHandle = StartRoutine(TickRoutine());
        }
    } else if (TickCoroutineHandle != 0) {
        StopRoutine(TickCoroutineHandle);
        // Cleared, so the tick can be switched on again (the next arcade stage, a revive).
        TickCoroutineHandle = 0;
    } else {
        engine::Log::Error("Unable to stop! Coroutine is not running!", Context);
    }
}

void EffectsController::Update() {
    if (!bTicking) {
        // Works on a copy, since activating an effect may queue another. Erasing one by one
        // instead of clearing ToAdd keeps such newcomers for the next frame.
        const std::vector<std::shared_ptr<EffectBase>> Queued = ToAdd;
        for (const auto& Effect : Queued) {
            AddEffect(Effect);
            const auto It = std::find(ToAdd.begin(), ToAdd.end(), Effect);
            if (It != ToAdd.end()) {
                ToAdd.erase(It);
            }
        }
    }

    const float DeltaTime = engine().time().deltaTime;
    for (const auto& Effect : AllEffects) {
        Effect->Update(DeltaTime);
        // OnPawnDead overrides that set DurationLeft to -1 rely on this check to end their effect
        // early.
        if (Effect->DurationLeft <= 0) {
            ToRemove.push_back(Effect);
        }
    }

    if (!bTicking) {
        RemovalPass();
    }
}

void EffectsController::AddEffect(const std::shared_ptr<EffectBase>& Effect) {
    if (Effect->Data.bUnique) {
        const auto It = std::find_if(AllEffects.begin(), AllEffects.end(), [&](const auto& Running) {
            return Running->Data.UID == Effect->Data.UID;
        });
        if (It != AllEffects.end()) {
            EffectBase& Running = **It;
            // The running effect absorbs the new one, which is dropped without Activate or the
            // event. With 2 of 5 seconds left, another 5 gives 7 left and 10 overall.
            Running.DurationLeft += Effect->Data.Duration;
            Running.OverallDuration += Effect->Data.Duration;
            Running.OnEffectUpdate();
            return;
        }
    }
    Effect->Activate(Owner);
    // Instant and permanent effects (no duration) act once and are never tracked or reversed.
    if (Effect->DurationLeft > 0) {
        AllEffects.push_back(Effect);
        Effect->OnAdd(Owner);
    }
    EventOnNewEffect.Invoke(Owner, Effect.get());
}

void EffectsController::RemovalPass() {
    // Taken out first: an OnRemove that queues more removals lands in the next pass.
    const std::vector<std::shared_ptr<EffectBase>> Removing = std::move(ToRemove);
    ToRemove.clear();
    for (const auto& Effect : Removing) {
        // An effect queued twice is found only the first time, so OnRemove runs once and the
        // second entry is just logged.
        const auto It = std::find(AllEffects.begin(), AllEffects.end(), Effect);
        if (It != AllEffects.end()) {
            AllEffects.erase(It);
            Effect->OnRemove();
        } else {
            engine::Log::Error("Unable to remove Effect: " + Effect->Data.UID + " no such effect is present!",
                               gameObject().Name());
        }
    }
}

engine::Routine EffectsController::TickRoutine() {
    while (true) {
        if (!bActive) {
            TickCoroutineHandle = 0;
            bTicking = false;
            co_return;
        }
        bTicking = true;
        bool bStopped = false;
        // A pawn that is not live skips its ticks, but the loop keeps waiting and resumes them
        // once it lives again.
        if (Owner && Owner->Live()) {
            const std::vector<std::shared_ptr<EffectBase>> Running = AllEffects;
            for (const auto& Effect : Running) {
                // A tick may end play, so this is checked again before the next effect in the copy
                // gets its turn.
                if (!bActive) {
                    bStopped = true;
                    break;
                }
                if (Effect->bTicking) {
                    Effect->Tick();
                }
            }
        }
        bTicking = false;
        if (bStopped) {
            TickCoroutineHandle = 0;
            co_return;
        }
        co_await engine::WaitForSeconds(OneSec);
    }
}

} // namespace Orb
