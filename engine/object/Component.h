#pragma once
// Behaviour attached to a GameObject. The engine calls the hooks in its frame order; routines started
// here stop when the component is disabled, its object deactivated, or it is destroyed.

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Engine;
class Collider2D;
struct Collision2D;

using RoutineId = uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    template <class T> Ref<T> SelfRef() { return MakeRef(static_cast<T*>(this)); }

    // Destroys the component at the end of the frame (or now, where a caller must have it gone).
    static void Destroy(Component* component);
    static void DestroyImmediate(Component* component);

    // Which of Update, LateUpdate and FixedUpdate T has of its own. A component joins only the engine's
    // per-frame walks of the hooks it has, so each walk costs what its components cost. An override
    // the engine cannot see (private or protected) counts as one.
    enum TickHook : uint8_t { kTicksUpdate = 1, kTicksLateUpdate = 2, kTicksFixedUpdate = 4 };
    template <class T> static constexpr uint8_t TickHooks() {
        return static_cast<uint8_t>((OwnUpdate<T>() ? kTicksUpdate : 0) |
                                    (OwnLateUpdate<T>() ? kTicksLateUpdate : 0) |
                                    (OwnFixedUpdate<T>() ? kTicksFixedUpdate : 0));
    }
    template <class T> static constexpr bool Ticks() { return TickHooks<T>() != 0; }

protected:
    friend class GameObject;
    friend class Engine;
    friend class Physics2D; // sends the contact hooks after each physics step
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Once per fixed physics step (1/60 s of scene time), before the physics world steps.
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

private:
    friend class TypeRegistry;
    template <class T> static constexpr bool OwnUpdate() {
        if constexpr (requires { &T::Update; }) {
            return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        } else {
            return true;
        }
    }
    template <class T> static constexpr bool OwnLateUpdate() {
        if constexpr (requires { &T::LateUpdate; }) {
            return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        } else {
            return true;
        }
    }

    template <class T> static constexpr bool OwnFixedUpdate() {
        if constexpr (requires { &T::FixedUpdate; }) {
            return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        } else {
            return true;
        }
    }

    static constexpr uint32_t kNotRegistered = ~0u;
    GameObject* owner_ = nullptr;
    uint64_t seq_ = 0;                         // creation order in the engine
    uint32_t registryBucket_ = kNotRegistered; // TypeRegistry place
    uint32_t registryIndex_ = 0;
    // Places in the engine's per-frame lists of Update, LateUpdate and FixedUpdate (see TickHook).
    uint32_t tickIndex_[3] = {kNotRegistered, kNotRegistered, kNotRegistered};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // OnEnable delivered, OnDisable owed
    bool destroyPending_ = false;
    std::vector<RoutineId> routines_;
};

} // namespace engine
