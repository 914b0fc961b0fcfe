#pragma once
// The engine: owns the objects, time, the seeded generator, scenes, input, the preferences store and
// the wall clock, and runs one frame per Tick in a fixed order:
//   input -> pending scene load -> Start -> fixed steps (FixedUpdate, then the systems' step: physics
//   and its contact dispatch) -> Update -> routines -> navigation -> tweens -> LateUpdate -> deferred
//   destruction and finished asset loads.
// The front end draws after Tick. One engine is current per thread (the one ticking or last made there);
// engines can run one after another or side by side on threads, since all the state of a run lives in
// its engine (see Local<T>).

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// FNV-1a over the bytes of the simulation state. Floats are hashed by their bits: two runs agree only
// when they computed exactly the same values.
class StateHasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ p[i]) * 1099511628211ull;
        }
    }
    template <class T> void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(value));
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// A piece of the engine that takes part in the frame (UI events, tweens, physics, assets...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput(Engine&) {}
    virtual void OnFixedStep(Engine&, float /*dt*/) {}
    virtual void OnNavigation(Engine&, float /*dt*/) {}
    virtual void OnTweens(Engine&, float /*dt*/) {}
    virtual void OnFrameEnd(Engine&) {}
    // Before the objects of the old scene are destroyed.
    virtual void OnSceneUnload(Engine&) {}
    // Folds the system's simulation state (bodies, agents...) into the world's state hash, in a fixed
    // order, so determinism tests and replays can compare two runs.
    virtual void HashState(StateHasher&) const {}
};

struct EngineConfig {
    std::filesystem::path dataDir;    // empty: preferences in memory only
    std::filesystem::path contentDir; // empty: found automatically (see FindContentDir)
    uint64_t seed = 1;
    std::shared_ptr<Clock> clock; // empty: the system clock
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // This thread's current engine: the one ticking, else the newest alive here. Ending an engine hands
    // "current" back to the one made before it.
    static Engine& Current();
    static bool HasCurrent();
    static Engine* CurrentOrNull();

    // Runs one frame of dt seconds (unscaled).
    void Tick(float dt);
    // Ticks n frames of dt each.
    void Run(int frames, float dt = 1.f / 60.f);

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void DestroyImmediate(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(Component* component);

    // Every live object in creation order (a walk of the whole world: tools and set-up, never a frame).
    std::vector<GameObject*> Objects() const;
    // Objects alive, those waiting for the end of the frame included.
    size_t ObjectCount() const { return objects_.size() - objectHoles_; }
    GameObject* Find(std::string_view name) const;
    // The first live component of type T (a base or an interface too), by creation order, from the
    // per-type registry: the cost follows the number of T, not the world. Inactive objects and
    // objects waiting for destruction are skipped (inactive ones kept when asked).
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        return registry_.First<T>(includeInactive);
    }
    // Every live component of type T (or derived) in creation order, from the per-type registry.
    template <class T> std::vector<T*> ObjectsOfType(bool includeInactive = false) const {
        return registry_.All<T>(includeInactive);
    }

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    bool IsRoutineRunning(RoutineId id) const;

    template <class T, class... Args> T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        systemSlots_.emplace(std::type_index(typeid(T)), &ref); // the first of a type answers
        return ref;
    }
    // The system added as exactly T (one map look-up, no walk).
    template <class T> T* GetSystem() const {
        auto it = systemSlots_.find(std::type_index(typeid(T)));
        return it == systemSlots_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // State the layers above keep per run (singleton instances, config caches, formatter and haptics
    // settings): made on first use, destroyed with the engine after its objects and systems.
    template <class T> T& Local() {
        auto& slot = locals_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<LocalSlot<T>>();
        }
        return static_cast<LocalSlot<T>*>(slot.get())->value;
    }

    // Folds the world into one number, in a fixed order: time and frame count, the generator, every
    // live object (name, active flag, world position, rotation and scale) in creation order, then every
    // system's own state in the order they were added. Two runs agree only if they computed the same.
    uint64_t StateHash() const;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    // The preferences store's file in the data folder.
    static constexpr const char* kPrefsFileName = "prefs.sqlite3";
    PrefsStore& prefs() { return *prefs_; }
    Clock& clock() { return *clock_; }
    // The platform services of this run (null services until the front end or a test installs its own).
    Platform& platform() { return platform_; }
    const routine_detail::Clock& routineClock() const { return routineClock_; }
    const EngineConfig& config() const { return config_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    bool headless() const { return config_.headless; }

    // The app went to the background (true: minimised, hidden, switched away from) or came back
    // (false). Raised once per change, on the main thread, between frames.
    Event<bool> onApplicationPause;
    void SetApplicationPaused(bool paused) {
        if (paused != applicationPaused_) {
            applicationPaused_ = paused;
            onApplicationPause.Invoke(paused);
        }
    }
    bool applicationPaused() const { return applicationPaused_; }

    // Content folder: the given one, else $ORB_CONTENT_DIR, else "content" beside the executable, else
    // the build tree's.
    static std::filesystem::path FindContentDir(const std::filesystem::path& given);

private:
    bool applicationPaused_ = false;
    friend class GameObject;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        std::unique_ptr<Routine> routine;
        bool cancelled = false;
    };
    struct LocalSlotBase {
        virtual ~LocalSlotBase() = default;
    };
    template <class T> struct LocalSlot final : LocalSlotBase { T value{}; };

    void MakeCurrent();
    void ApplyPendingSceneLoad();
    void StartNewComponents();
    void StepRoutines();
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void RegisterComponent(Component* c, uint8_t tickHooks);
    // Calls the hook on the list's components that have started and are active and enabled, in
    // creation order; those added meanwhile wait for the next walk.
    template <class Hook> void Walk(size_t list, Hook hook);
    void QueueStart(Component* c);
    void StopRoutinesOf(Component& owner);
    // Drops the holes left by destroyed objects and components once they are a good share of the
    // lists, so the cost of a destruction stays constant however many objects live.
    void CompactLists(bool force);

    EngineConfig config_;
    std::filesystem::path contentDir_;
    Time time_;
    Random random_;
    SceneManager scenes_;
    Input input_;
    std::unique_ptr<PrefsStore> prefs_;
    std::shared_ptr<Clock> clock_;
    routine_detail::Clock routineClock_;
    Platform platform_ = Platform::WithNullServices();
    Engine* previous_ = nullptr; // current on this thread before this engine was made

    // Creation order; a destroyed object leaves a hole until the next compaction.
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t objectHoles_ = 0;
    uint64_t nextObjectSeq_ = 1;
    uint64_t nextComponentSeq_ = 1;
    // Per hook (Update, LateUpdate, FixedUpdate: Component::TickHook's bits in order), the components
    // with their own, in creation order (holes as above).
    static constexpr size_t kTickLists = 3;
    struct TickList {
        std::vector<Component*> components;
        size_t holes = 0;
    };
    TickList ticking_[kTickLists];
    struct StartEntry {
        uint64_t seq;
        Ref<Component> ref;
    };
    std::vector<StartEntry> pendingStart_;
    std::vector<Ref<GameObject>> pendingObjects_;   // deferred destruction
    std::vector<Ref<Component>> pendingComponents_; // deferred destruction
    TypeRegistry registry_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    bool steppingRoutines_ = false;
    bool destroyQueued_ = false;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::map<std::type_index, EngineSystem*> systemSlots_;
    float fixedAccumulator_ = 0;
    float smoothDelta_ = 0;
    // Cleared at the very end of ~Engine, after the objects whose OnDestroy may still read it.
    std::map<std::type_index, std::unique_ptr<LocalSlotBase>> locals_;
};

// The current engine's T (Engine::Local); with no engine current on this thread (tools and tests that
// run without one), this thread's own T.
template <class T> T& PerEngine() {
    if (Engine::HasCurrent()) {
        return Engine::Current().Local<T>();
    }
    thread_local T detached{};
    return detached;
}

} // namespace engine
