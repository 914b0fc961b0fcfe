#include "engine/Engine.h"

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 5;
} // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    if (g_current) {
        Log::Error("A second engine was created while another is current; the newer one takes over");
    }
    g_current = this;
    contentDir_ = FindContentDir(config_.contentDir);
    clock_ = config_.clock ? config_.clock : std::make_shared<SystemClock>();
    prefs_ = std::make_unique<PrefsStore>(config_.dataDir.empty() ? std::filesystem::path{}
                                                                  : config_.dataDir / "prefs.sqlite3");
    input_.keyMap = KeyMap::Load(*prefs_);
    routineClock_ = {0, 0, 0};
    routine_detail::SetCurrentClock(&routineClock_);
    // Before any object: components register with it as they are enabled.
    AddSystem<RenderWorld>();
}

Engine::~Engine() {
    // Destroy everything while this engine is still current, so OnDestroy hooks can reach it.
    while (!objects_.empty()) {
        GameObject* root = nullptr;
        for (auto& o : objects_) {
            if (!o->transform().Parent()) {
                root = o.get();
                break;
            }
        }
        DestroyNow(root ? root : objects_.front().get());
    }
    routines_.clear();
    systems_.clear();
    prefs_.reset();
    routine_detail::SetCurrentClock(nullptr);
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

std::filesystem::path Engine::FindContentDir(const std::filesystem::path& given) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!given.empty()) {
        return given;
    }
    if (const char* env = std::getenv("ORB_CONTENT_DIR"); env && *env && fs::is_directory(env, ec)) {
        return env;
    }
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n > 0) {
        exe[n] = '\0';
        fs::path dir = fs::path(exe).parent_path();
        for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
            if (fs::is_directory(dir / "content" / "configs", ec)) {
                return dir / "content";
            }
        }
    }
    return ORB_CONTENT_DIR;
}

void Engine::Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        Tick(dt);
    }
}

void Engine::Tick(float dt) {
    g_current = this;
    routine_detail::SetCurrentClock(&routineClock_);
    dt = std::max(dt, 0.f);
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    time_.unscaledTime += dt;
    smoothDelta_ =
        time_.frameCount == 1 ? time_.deltaTime : smoothDelta_ + (time_.deltaTime - smoothDelta_) * 0.2f;
    time_.smoothDeltaTime = smoothDelta_;
    routineClock_ = {time_.frameCount, time_.time, time_.unscaledTime};

    input_.BeginFrame();
    for (auto& s : systems_) {
        s->OnInput(*this);
    }
    ApplyPendingSceneLoad();
    StartNewComponents();

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        for (auto& s : systems_) {
            s->OnFixedStep(*this, time_.fixedDeltaTime);
        }
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = 0; // a long stall does not turn into a burst of catch-up steps
    }

    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) {
            c->Update();
        }
    }
    StepRoutines();
    for (auto& s : systems_) {
        s->OnNavigation(*this, time_.deltaTime);
    }
    for (auto& s : systems_) {
        s->OnTweens(*this, time_.deltaTime);
    }
    count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) {
            c->LateUpdate();
        }
    }
    FlushDestroyed();
    for (auto& s : systems_) {
        s->OnFrameEnd(*this);
    }
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    int scene = parent ? parent->sceneId_ : scenes_.activeId_;
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene)));
    GameObject* g = objects_.back().get();
    if (parent) {
        g->transform().SetParent(parent, false);
    }
    return g;
}

std::vector<GameObject*> Engine::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (!o->destroyPending_) {
            out.push_back(o.get());
        }
    }
    return out;
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyPending_ && o->ActiveInHierarchy() && o->Name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) {
        return;
    }
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyPending_ = true;
        for (GameObject* child : g->transform().Children()) {
            stack.push_back(child);
        }
    }
    destroyQueued_ = true;
}

void Engine::DestroyImmediate(GameObject* object) {
    if (object) {
        DestroyNow(object);
    }
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    destroyQueued_ = true;
}

void Engine::DestroyImmediate(Component* component) {
    if (component) {
        DestroyComponentNow(component);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* owner = c->owner_;
    if (!c->IsAlive()) {
        return;
    }
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        StopRoutinesOf(*c);
        c->OnDisable();
    }
    StopRoutinesOf(*c);
    if (c->awoken_) {
        c->OnDestroy();
    }
    std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        list.erase(it); // frees the component
    }
    destroyQueued_ = true; // compact the registry at the end of the frame
}

void Engine::DestroyNow(GameObject* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    Ref<GameObject> self = MakeRef(object);
    object->destroyPending_ = true;
    while (!object->transform().Children().empty()) {
        DestroyNow(object->transform().Children().back());
    }
    while (!object->components_.empty()) {
        DestroyComponentNow(object->components_.back().get());
    }
    object->transform().Detach();
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [object](const auto& p) { return p.get() == object; });
    if (it != objects_.end()) {
        objects_.erase(it); // frees the object
    }
}

void Engine::FlushDestroyed() {
    if (!destroyQueued_) {
        return;
    }
    destroyQueued_ = false;
    // Whole objects first (each pending tree from its root), then single components.
    for (bool found = true; found;) {
        found = false;
        for (auto& o : objects_) {
            GameObject* parent = o->transform().Parent();
            if (o->destroyPending_ && (!parent || !parent->destroyPending_)) {
                DestroyNow(o.get());
                found = true;
                break;
            }
        }
    }
    for (bool found = true; found;) {
        found = false;
        for (auto& o : objects_) {
            for (auto& c : o->components_) {
                if (c->destroyPending_) {
                    DestroyComponentNow(c.get());
                    found = true;
                    break;
                }
            }
            if (found) {
                break;
            }
        }
    }
    std::erase(components_, nullptr);
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.cancelled; });
}

void Engine::ApplyPendingSceneLoad() {
    if (scenes_.pending_.empty()) {
        return;
    }
    std::string name = std::exchange(scenes_.pending_, std::string{});
    auto it = scenes_.builders_.find(name);
    if (it == scenes_.builders_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    for (auto& s : systems_) {
        s->OnSceneUnload(*this);
    }
    for (bool found = true; found;) {
        found = false;
        for (auto& o : objects_) {
            if (o->sceneId_ != kDontDestroyOnLoadScene && !o->transform().Parent()) {
                DestroyNow(o.get());
                found = true;
                break;
            }
        }
    }
    std::erase(components_, nullptr);
    scenes_.activeId_++;
    scenes_.active_ = name;
    time_.timeSinceLevelLoad = 0;
    SceneBuilder builder = it->second; // the builder may register scenes
    builder(*this);
    scenes_.EventSceneLoaded.Invoke(name);
}

void Engine::StartNewComponents() {
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->awoken_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return 0;
    }
    if (!owner.IsActiveAndEnabled()) {
        Log::Warning("Routine not started: its component is inactive", owner.gameObject().Name());
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    auto owned = std::make_unique<Routine>(std::move(routine));
    Routine* r = owned.get();
    routines_.push_back({id, MakeRef(&owner), std::move(owned), false});
    owner.routines_.push_back(id);
    r->Begin();
    if (r->Done() && !steppingRoutines_) {
        std::erase_if(routines_, [id](const RoutineEntry& e) { return e.id == id; });
        std::erase(owner.routines_, id);
        return id;
    }
    if (r->Done()) {
        for (auto& e : routines_) {
            if (e.id == id) {
                e.cancelled = true;
            }
        }
    }
    return id;
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& e : routines_) {
        if (e.id == id) {
            e.cancelled = true;
            if (Component* owner = e.owner.Get()) {
                std::erase(owner->routines_, id);
            }
        }
    }
}

void Engine::StopRoutinesOf(Component& owner) {
    for (RoutineId id : owner.routines_) {
        for (auto& e : routines_) {
            if (e.id == id) {
                e.cancelled = true;
            }
        }
    }
    owner.routines_.clear();
}

bool Engine::IsRoutineRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(), [id](const RoutineEntry& e) {
        return e.id == id && !e.cancelled && e.routine && !e.routine->Done();
    });
}

void Engine::StepRoutines() {
    steppingRoutines_ = true;
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].cancelled) {
            continue;
        }
        Component* owner = routines_[i].owner.Get();
        if (!owner || !owner->IsActiveAndEnabled()) {
            routines_[i].cancelled = true;
            continue;
        }
        Routine* r = routines_[i].routine.get();
        RoutineId id = routines_[i].id;
        if (r->Step()) {
            routines_[i].cancelled = true;
            if (Component* o = routines_[i].owner.Get()) {
                std::erase(o->routines_, id);
            }
        }
    }
    steppingRoutines_ = false;
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.cancelled; });
}

} // namespace engine
