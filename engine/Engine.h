#pragma once
// The engine: owns the objects, time, the seeded generator, scenes, input, the preferences store and
// the wall clock, and runs one frame per Tick in a fixed order:
//   input -> pending scene load -> Start -> fixed steps -> Update -> routines -> navigation -> tweens
//   -> LateUpdate -> deferred destruction and finished asset loads.
// The front end draws after Tick. One engine is current per process.

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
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

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame of dt seconds (unscaled).
    void Tick(float dt);
    // Ticks n frames of dt each.
    void Run(int frames, float dt = 1.f / 60.f);

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void DestroyImmediate(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(Component* component);

    // Every live object in creation order.
    std::vector<GameObject*> Objects() const;
    GameObject* Find(std::string_view name) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyPending_ || (!includeInactive && !o->ActiveInHierarchy())) {
                continue;
            }
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    bool IsRoutineRunning(RoutineId id) const;

    template <class T, class... Args> T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T> T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    // The preferences store's file in the data folder.
    static constexpr const char* kPrefsFileName = "prefs.sqlite3";
    PrefsStore& prefs() { return *prefs_; }
    Clock& clock() { return *clock_; }
    const EngineConfig& config() const { return config_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    bool headless() const { return config_.headless; }

    // Content folder: the given one, else $ORB_CONTENT_DIR, else "content" beside the executable, else
    // the build tree's.
    static std::filesystem::path FindContentDir(const std::filesystem::path& given);

private:
    friend class GameObject;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        std::unique_ptr<Routine> routine;
        bool cancelled = false;
    };

    void ApplyPendingSceneLoad();
    void StartNewComponents();
    void StepRoutines();
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void RegisterComponent(Component* c) { components_.push_back(c); }
    void StopRoutinesOf(Component& owner);

    EngineConfig config_;
    std::filesystem::path contentDir_;
    Time time_;
    Random random_;
    SceneManager scenes_;
    Input input_;
    std::unique_ptr<PrefsStore> prefs_;
    std::shared_ptr<Clock> clock_;
    routine_detail::Clock routineClock_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_; // creation order, compacted after destruction
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    bool steppingRoutines_ = false;
    bool destroyQueued_ = false;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    float fixedAccumulator_ = 0;
    float smoothDelta_ = 0;
};

} // namespace engine
