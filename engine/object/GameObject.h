#pragma once
// A scene object: name, layer, tag, active flag, transform, components and children.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class GameObject;
void DontDestroyOnLoad(GameObject* object);

class GameObject final : public Object {
public:
    // A new object in the active scene (or under parent) of the current engine.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destroyed, with its children, at the end of the frame.
    static void Destroy(GameObject* object);
    static void DestroyImmediate(GameObject* object);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer = 0;
    std::string tag = "Untagged";

    bool ActiveSelf() const { return activeSelf_; }
    // Kept up to date as this object or an ancestor is (de)activated or reparented, so the frame's
    // checks cost nothing however deep the object sits.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }
    int SceneId() const { return sceneId_; }
    // Unique within its engine and given in creation order, so maps keyed by it iterate the same way
    // every run.
    uint64_t InstanceID() const { return seq_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), Component::TickHooks<T>());
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> T* GetOrAddComponent() {
        T* t = GetComponent<T>();
        return t ? t : AddComponent<T>();
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (GameObject* child : transform_.Children()) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
                out.push_back(t);
            }
        }
        for (GameObject* child : transform_.Children()) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.Parent()) {
            if (T* t = g->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(Engine& engine, std::string name, int sceneId);
    void Attach(std::unique_ptr<Component> component, uint8_t tickHooks);
    // Delivers Awake/OnEnable or OnDisable down the hierarchy after an activity change.
    void PropagateActivation(bool nowActive);
    // Recomputes activeInHierarchy_ from the own flag and the parent's, down the subtree where it
    // changed. Called before any hook runs, so every callback reads the new state.
    void RefreshActiveInHierarchy();

    Engine& engine_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true; // activeSelf_ of this object and every ancestor
    bool destroyPending_ = false;
    int sceneId_ = 0;
    uint64_t seq_ = 0; // creation order in the engine
    size_t index_ = 0; // place in the engine's object list
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
