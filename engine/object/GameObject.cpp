/*
 * Owns an object's components and delivers their lifecycle hooks as the object or an ancestor is
 * switched on or off. SetActive first refreshes the cached hierarchy flag down the subtree, then
 * PropagateActivation walks the same subtree calling hooks. Hooks can run arbitrary code, so
 * objects and components are held through Refs and checked again after callbacks.
 */
#include "engine/object/GameObject.h"

#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, int sceneId)
    : engine_(engine), name_(std::move(name)), sceneId_(sceneId) {}

GameObject::~GameObject() {
    MarkDead();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object) {
        object->engine_.Destroy(object);
    }
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) {
        object->engine_.DestroyImmediate(object);
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = transform_.Parent();
    const bool value = activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (value == activeInHierarchy_) {
        return; // the subtree below already agrees
    }
    // Stored before the children are visited, because each child reads this flag as its parent's
    // state.
    activeInHierarchy_ = value;
    for (GameObject* child : transform_.Children()) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool now = ActiveInHierarchy();
    // Under an inactive parent only the object's own flag changes, so no hooks are due.
    if (was != now) {
        PropagateActivation(now);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t tickHooks) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    engine_.RegisterComponent(c, tickHooks);
    // Awake is left for later here; PropagateActivation delivers it when the object first becomes
    // active.
    if (!ActiveInHierarchy() || destroyPending_) {
        return;
    }
    // Awake may destroy the component or deactivate the object, so both are tested before
    // OnEnable.
    Ref<Component> alive = MakeRef(c);
    c->awoken_ = true;
    c->Awake();
    if (alive && c->enabled_ && !c->enableNotified_ && ActiveInHierarchy()) {
        c->enableNotified_ = true;
        engine_.QueueStart(c);
        c->OnEnable();
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    Ref<GameObject> self = MakeRef(this);
    // Hooks may add or remove components, which would invalidate a direct walk of components_.
    // Components added meanwhile are not in the snapshot; Attach handles their hooks.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(components_.size());
    for (auto& c : components_) {
        snapshot.push_back(MakeRef(c.get()));
    }
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        if (!c || c->destroyPending_) {
            continue;
        }
        if (nowActive) {
            if (!ActiveInHierarchy()) {
                break; // a callback deactivated us again
            }
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // The Ref is tested again because Awake may have just destroyed the component.
            if (ref && c->enabled_ && !c->enableNotified_) {
                c->enableNotified_ = true;
                engine_.QueueStart(c);
                c->OnEnable();
            }
        } else if (c->enableNotified_) {
            c->enableNotified_ = false;
            engine_.StopRoutinesOf(*c);
            c->OnDisable();
        }
    }
    // A hook may have destroyed this object, so its children are reached only while the Ref holds.
    if (!self) {
        return;
    }
    std::vector<Ref<GameObject>> children;
    for (GameObject* child : transform_.Children()) {
        children.push_back(MakeRef(child));
    }
    for (auto& child : children) {
        // A child switched off by its own flag was inactive before and still is, so its whole
        // subtree is skipped.
        if (child && child->activeSelf_) {
            child->PropagateActivation(nowActive);
        }
    }
}

} // namespace engine
