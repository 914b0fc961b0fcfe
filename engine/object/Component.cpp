/*
 * Keeps OnEnable and OnDisable paired as a component is switched on and off, and passes routine
 * and destruction requests to the owner's engine.
 */
#include "engine/object/Component.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"

namespace engine {

Component::~Component() {
    MarkDead();
}

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    // On an inactive object only the flag changes; GameObject::PropagateActivation reads it when
    // the object becomes active.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyPending_) {
        return;
    }
    if (value && !enableNotified_) {
        // Set before the hook runs, so a SetEnabled(false) made inside OnEnable finds the enable
        // delivered and sends the matching OnDisable.
        enableNotified_ = true;
        engine().QueueStart(this);
        OnEnable();
    } else if (!value && enableNotified_) {
        enableNotified_ = false;
        StopAllRoutines();
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return engine().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    engine().StopRoutine(id);
}
void Component::StopAllRoutines() {
    engine().StopRoutinesOf(*this);
}
bool Component::IsRoutineRunning(RoutineId id) const {
    return engine().IsRoutineRunning(id);
}

void Component::Destroy(Component* component) {
    if (component) {
        component->engine().Destroy(component);
    }
}

void Component::DestroyImmediate(Component* component) {
    if (component) {
        component->engine().DestroyImmediate(component);
    }
}

} // namespace engine
