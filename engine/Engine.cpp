/*
 * Owns the objects, systems and routines of a running game and drives them frame by frame through
 * Tick. A frame goes from input, a pending scene load and first starts through fixed steps,
 * updates, routines and tweens to late updates and destruction. Destroy only marks and queues
 * until the flush near the frame's end, while the immediate variants free at once and leave null
 * slots, so loops that run by index stay valid. Hooks may create or destroy objects, so work lists
 * hold Refs and are tested again before each use.
 */
#include "engine/Engine.h"

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace engine {

namespace {
// With a fixed step of 0.02 s this covers 0.1 s of game time in one frame.
constexpr int kMaxFixedStepsPerFrame = 5;
// Engine::ticking_ by hook, in the order of Component::TickHook's bits.
constexpr size_t kUpdateList = 0;
constexpr size_t kLateList = 1;
constexpr size_t kFixedList = 2;

// Per thread: the current engine and the engines alive here, newest last, so ending one hands
// "current" back to the one made before it.
thread_local Engine* t_current = nullptr;
thread_local std::vector<Engine*> t_alive;

// Makes an engine current for a scope (a frame, the engine's end) and gives the thread back after.
class CurrentScope {
public:
    // Scopes can nest: each remembers the engine that was current when it began.
    explicit CurrentScope(Engine* engine) : previous_(t_current) { t_current = engine; }
    // With no engine current before, the null is not found in the list either, and the newest
    // engine alive stays current.
    ~CurrentScope() {
        // The previous engine may have ended inside the scope.
        t_current = std::find(t_alive.begin(), t_alive.end(), previous_) != t_alive.end()
                        ? previous_
                        : (t_alive.empty() ? nullptr : t_alive.back());
    }
    // A copy would give the thread back a second time.
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    // Only compared by address at the end, never followed, since the engine may be gone by then.
    Engine* previous_;
};
} // namespace

// The seed is read from the member and not from the moved parameter, so config_ has to be declared
// before random_.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    // Registered and current before anything else is built, so code called from here on can reach
    // this engine.
    t_alive.push_back(this);
    t_current = this;
    contentDir_ = FindContentDir(config_.contentDir);
    clock_ = config_.clock ? config_.clock : std::make_shared<SystemClock>();
    // The key maps below are loaded from the preferences, so these must exist first.
    prefs_ = std::make_unique<PrefsStore>(config_.dataDir.empty() ? std::filesystem::path{}
                                                                  : config_.dataDir / kPrefsFileName);
    input_.keyMap = KeyMap::Load(*prefs_);
    input_.padMap = KeyMap::Load(*prefs_, KeyMap::kPadPrefsKey, KeyMap::ControllerDefaults());
    routineClock_ = {0, 0, 0};
    // Before any object: components register with it as they are enabled.
    AddSystem<RenderWorld>();
}

Engine::~Engine() {
    {
        // Everything goes while this engine is current, so OnDestroy hooks can reach it: roots first,
        // each with its tree, in creation order.
        CurrentScope scope(this);
        // An OnDestroy hook may create objects, so the passes go on until none is left.
        while (ObjectCount() > 0) {
            std::vector<Ref<GameObject>> roots;
            for (auto& o : objects_) {
                if (o && !o->transform().Parent()) {
                    // Held as a Ref because destroying one root can take another with it;
                    // DestroyNow accepts the null that is then left.
                    roots.push_back(MakeRef(o.get()));
                }
            }
            for (auto& r : roots) {
                DestroyNow(r.Get());
            }
        }
        // Objects and routines go before the systems, and those before the preferences, so each is
        // still there while its users are torn down.
        objects_.clear();
        routines_.clear();
        systemSlots_.clear();
        systems_.clear();
        prefs_.reset();
        locals_.clear();
        // Taken off the list inside the scope, so that the scope's end cannot hand the thread back
        // to this engine.
        std::erase(t_alive, this);
    }
    if (t_current == this) {
        t_current = t_alive.empty() ? nullptr : t_alive.back();
    }
}

// Holds until another engine is made current or an enclosing scope ends and restores its own
// choice.
void Engine::MakeCurrent() {
    t_current = this;
}

// A reference cannot say "none", so this ends the process when no engine is current; CurrentOrNull
// and HasCurrent are for callers that can do without one.
Engine& Engine::Current() {
    if (!t_current) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *t_current;
}

bool Engine::HasCurrent() {
    return t_current != nullptr;
}

Engine* Engine::CurrentOrNull() {
    return t_current;
}

// Tries in turn the given path, the environment variable, the folders above the executable and the
// path fixed at build time. The first match wins.
std::filesystem::path Engine::FindContentDir(const std::filesystem::path& given) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A given path is returned without a look at the disk, unlike the variable below, which counts
    // only when it names an existing folder.
    if (!given.empty()) {
        return given;
    }
    if (const char* env = std::getenv("ORB_CONTENT_DIR"); env && *env && fs::is_directory(env, ec)) {
        return env;
    }
    char exe[4096];
    // readlink writes no terminating zero, so one byte is kept free for it. A failure gives -1,
    // and the search by executable is left out.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n > 0) {
        exe[n] = '\0';
        fs::path dir = fs::path(exe).parent_path();
        // For /opt/orb/bin/game this tries content/configs under /opt/orb/bin, then /opt/orb, then
        // /opt.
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

// Calls one hook on the listed components that are started, enabled, active and not marked for
// destruction.
template <class Hook> void Engine::Walk(size_t list, Hook hook) {
    std::vector<Component*>& components = ticking_[list].components;
    // The count is fixed at the start: a component registered by a hook is appended and waits for
    // the next walk. The index stays valid when the list grows, where an iterator would not.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        // Null is the slot of a component destroyed since the list was last compacted.
        Component* c = components[i];
        // IsActiveAndEnabled, inline: the walk's cost is this test on every listed component.
        if (c && c->started_ && c->enabled_ && !c->destroyPending_ && c->owner_->activeInHierarchy_) {
            hook(*c);
        }
    }
}

// The order of the stages is a contract with components and systems, as each stage sees the
// results of those before it.
void Engine::Tick(float dt) {
    CurrentScope scope(this);
    dt = std::max(dt, 0.f);
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    // The cap comes before the scale: with a maximum of 0.1 and a scale of 2, a frame of 0.5 s
    // advances the game by 0.2 s, while the unscaled time takes the full 0.5.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    time_.unscaledTime += dt;
    // The first frame sets the value and later ones move it a fifth of the way: from 0.020, a
    // frame of 0.030 gives 0.022.
    smoothDelta_ =
        time_.frameCount == 1 ? time_.deltaTime : smoothDelta_ + (time_.deltaTime - smoothDelta_) * 0.2f;
    time_.smoothDeltaTime = smoothDelta_;
    // Copied once the times have advanced, so routines measure against this frame and not the
    // last.
    routineClock_ = {time_.frameCount, time_.time, time_.unscaledTime};

    input_.BeginFrame();
    // The size is read again at each turn, so the loop stays valid if a hook adds a system.
    for (size_t si = 0; si < systems_.size(); ++si) {
        systems_[si]->OnInput(*this);
    }
    // Comes before the starts, so active components made by the scene builder start, and can get
    // their first Update, in this same frame.
    ApplyPendingSceneLoad();
    StartNewComponents();

    // With a fixed step of 0.02 and an empty accumulator, a delta of 0.05 runs two steps and
    // carries 0.01 over to the next frame.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        Walk(kFixedList, [](Component& c) { c.FixedUpdate(); });
        for (size_t si = 0; si < systems_.size(); ++si) {
            systems_[si]->OnFixedStep(*this, time_.fixedDeltaTime);
        }
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = 0; // a long stall does not turn into a burst of catch-up steps
    }

    Walk(kUpdateList, [](Component& c) { c.Update(); });
    // Routines, navigation and tweens run between Update and LateUpdate, so LateUpdate sees where
    // they have left things.
    StepRoutines();
    for (size_t si = 0; si < systems_.size(); ++si) {
        systems_[si]->OnNavigation(*this, time_.deltaTime);
    }
    for (size_t si = 0; si < systems_.size(); ++si) {
        systems_[si]->OnTweens(*this, time_.deltaTime);
    }
    Walk(kLateList, [](Component& c) { c.LateUpdate(); });
    // Done after the last walk, so components are not freed under it, and before OnFrameEnd, which
    // finds the destroyed objects gone.
    FlushDestroyed();
    for (size_t si = 0; si < systems_.size(); ++si) {
        systems_[si]->OnFrameEnd(*this);
    }
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    // A child joins its parent's scene, so what is created under an object that outlives scene
    // loads carries the same mark.
    int scene = parent ? parent->sceneId_ : scenes_.activeId_;
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene));
    GameObject* g = owned.get();
    // The sequence number keeps creation order for good, while index_ is the slot in the list and
    // changes when the list is compacted.
    g->seq_ = nextObjectSeq_++;
    g->index_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        g->transform().SetParent(parent, false);
    }
    return g;
}

// Gives a snapshot without the objects already marked for destruction, even though these still
// exist until the flush.
std::vector<GameObject*> Engine::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(ObjectCount());
    for (const auto& o : objects_) {
        if (o && !o->destroyPending_) {
            out.push_back(o.get());
        }
    }
    return out;
}

// Goes through the objects in creation order, so the oldest active one wins when several share the
// name.
GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o && !o->destroyPending_ && o->ActiveInHierarchy() && o->Name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) {
        return;
    }
    // Every object of the tree is listed: one moved out of the tree before the frame ends still goes.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Already listed by an earlier call, so its branch is not walked again.
        if (g->destroyPending_) {
            continue;
        }
        g->destroyPending_ = true;
        // A Ref, because an immediate destruction may free the object before the flush comes to
        // it.
        pendingObjects_.push_back(MakeRef(g));
        for (GameObject* child : g->transform().Children()) {
            stack.push_back(child);
        }
    }
    destroyQueued_ = true;
}

// Frees the object and its whole tree before returning, so raw pointers to any part of it must not
// be used afterwards.
void Engine::DestroyImmediate(GameObject* object) {
    if (object) {
        DestroyNow(object);
    }
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) {
        return;
    }
    // From here on Walk passes over the component, though OnDisable and OnDestroy come only with
    // the flush.
    component->destroyPending_ = true;
    pendingComponents_.push_back(MakeRef(component));
    destroyQueued_ = true;
}

void Engine::DestroyImmediate(Component* component) {
    if (component) {
        DestroyComponentNow(component);
    }
}

void Engine::RegisterComponent(Component* c, uint8_t tickHooks) {
    c->seq_ = nextComponentSeq_++;
    registry_.Add(c);
    for (size_t list = 0; list < kTickLists; ++list) {
        // Bit n stands for list n: a mask of 5 enters the component for Update (0) and FixedUpdate
        // (2).
        if (tickHooks & (1u << list)) {
            // The slot is remembered so that removal needs no search.
            c->tickIndex_[list] = static_cast<uint32_t>(ticking_[list].components.size());
            ticking_[list].components.push_back(c);
        }
    }
}

// The same component may be queued more than once; StartNewComponents drops the repeats by
// sequence number.
void Engine::QueueStart(Component* c) {
    if (!c->started_) {
        pendingStart_.push_back({c->seq_, MakeRef(c)});
    }
}

// Runs the closing hooks while the component is still registered and owned, then takes it off the
// lists and frees it last.
void Engine::DestroyComponentNow(Component* c) {
    GameObject* owner = c->owner_;
    if (!c->IsAlive()) {
        return;
    }
    if (c->enableNotified_) {
        // Cleared before the hook, so a destruction requested again from within OnDisable does not
        // call it twice.
        c->enableNotified_ = false;
        StopRoutinesOf(*c);
        c->OnDisable();
    }
    // Needed a second time for a component that was not enabled and for routines that OnDisable
    // itself started.
    StopRoutinesOf(*c);
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) {
        c->OnDestroy();
    }
    registry_.Remove(c);
    for (size_t list = 0; list < kTickLists; ++list) {
        TickList& ticking = ticking_[list];
        const uint32_t index = c->tickIndex_[list];
        // The slot is cleared only if it still holds this component.
        if (index != Component::kNotRegistered && index < ticking.components.size() &&
            ticking.components[index] == c) {
            // Emptied and not erased, because a Walk may be running over this list and its indexes
            // must not shift.
            ticking.components[index] = nullptr;
            ++ticking.holes;
        }
    }
    auto& list = owner->components_;
    // Searched from the back, since DestroyNow removes components from there and finds each at the
    // first look.
    auto it = std::find_if(list.rbegin(), list.rend(), [c](const auto& p) { return p.get() == c; });
    if (it != list.rend()) {
        // The base of a reverse iterator lies one place behind its element, so the step forward
        // makes it point at the element itself.
        list.erase(std::next(it).base()); // frees the component
    }
}

void Engine::DestroyNow(GameObject* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    Ref<GameObject> self = MakeRef(object);
    object->destroyPending_ = true;
    // Read anew at each turn because hooks may change the children. The loop ends because each
    // child detaches itself from its parent further down.
    while (!object->transform().Children().empty()) {
        DestroyNow(object->transform().Children().back());
    }
    while (!object->components_.empty()) {
        DestroyComponentNow(object->components_.back().get());
    }
    // Must come before the object is freed, or the parent would keep a pointer to it.
    object->transform().Detach();
    const size_t index = object->index_;
    if (index < objects_.size() && objects_[index].get() == object) {
        // Leaves a null slot, so the loops over objects_ have to test for it.
        objects_[index].reset(); // frees the object
        ++objectHoles_;
    }
}

// Closes the gaps while keeping creation order, and rewrites the slot numbers. Without force, a
// list of 100 slots is compacted from 25 holes on. It must not run during a Walk or a loop over
// the objects, since slots move.
void Engine::CompactLists(bool force) {
    // A quarter of holes: the pass costs at most four moves per destruction that made a hole.
    if (objectHoles_ > 0 && (force || objectHoles_ * 4 >= objects_.size())) {
        size_t out = 0;
        for (auto& o : objects_) {
            if (o) {
                o->index_ = out;
                // Before the first hole an entry is moved onto itself, which unique_ptr allows and
                // which leaves it unchanged.
                objects_[out++] = std::move(o);
            }
        }
        objects_.resize(out);
        objectHoles_ = 0;
    }
    for (size_t list = 0; list < kTickLists; ++list) {
        TickList& ticking = ticking_[list];
        if (ticking.holes > 0 && (force || ticking.holes * 4 >= ticking.components.size())) {
            size_t out = 0;
            for (Component* c : ticking.components) {
                if (c) {
                    c->tickIndex_[list] = static_cast<uint32_t>(out);
                    ticking.components[out++] = c;
                }
            }
            ticking.components.resize(out);
            ticking.holes = 0;
        }
    }
}

void Engine::FlushDestroyed() {
    if (!destroyQueued_) {
        return;
    }
    // Cleared before the hooks run: a Destroy called by one of them sets it again, so what it
    // queues cannot be forgotten.
    destroyQueued_ = false;
    // Whole objects first (each pending tree from its root), in creation order, then single
    // components. OnDestroy hooks may queue more; those go in the same flush.
    while (!pendingObjects_.empty()) {
        // The queue is swapped out, so hooks can add to it while this batch is being worked
        // through.
        std::vector<Ref<GameObject>> batch = std::exchange(pendingObjects_, {});
        // Dead entries must go before the sort, which follows each Ref to read its sequence
        // number.
        std::erase_if(batch, [](const Ref<GameObject>& r) { return !r; });
        std::sort(batch.begin(), batch.end(),
                  [](const Ref<GameObject>& a, const Ref<GameObject>& b) { return a->seq_ < b->seq_; });
        for (auto& r : batch) {
            GameObject* g = r.Get();
            if (!g) {
                continue;
            }
            GameObject* parent = g->transform().Parent();
            // An object whose parent is marked too is left to that parent's own destruction, which
            // takes the children along.
            if (!parent || !parent->destroyPending_) {
                DestroyNow(g);
            }
        }
    }
    while (!pendingComponents_.empty()) {
        std::vector<Ref<Component>> batch = std::exchange(pendingComponents_, {});
        std::erase_if(batch, [](const Ref<Component>& r) { return !r; });
        std::sort(batch.begin(), batch.end(),
                  [](const Ref<Component>& a, const Ref<Component>& b) { return a->seq_ < b->seq_; });
        for (auto& r : batch) {
            // The component may have gone with its object in the loop above.
            if (Component* c = r.Get(); c && c->destroyPending_) {
                DestroyComponentNow(c);
            }
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.cancelled; });
    CompactLists(false);
}

void Engine::ApplyPendingSceneLoad() {
    if (scenes_.pending_.empty()) {
        return;
    }
    // Taken out first, so a load requested during this one is kept for the next frame.
    std::string name = std::exchange(scenes_.pending_, std::string{});
    auto it = scenes_.builders_.find(name);
    if (it == scenes_.builders_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        // The running scene is left as it was; nothing has been torn down yet.
        return;
    }
    // Systems hear of the unload while the old scene's objects still exist.
    for (size_t si = 0; si < systems_.size(); ++si) {
        systems_[si]->OnSceneUnload(*this);
    }
    // One pass over the roots in creation order; objects an OnDestroy makes in the old scene take
    // another pass.
    for (bool found = true; found;) {
        found = false;
        std::vector<Ref<GameObject>> roots;
        for (auto& o : objects_) {
            if (o && o->sceneId_ != kDontDestroyOnLoadScene && !o->transform().Parent()) {
                roots.push_back(MakeRef(o.get()));
            }
        }
        for (auto& r : roots) {
            GameObject* g = r.Get();
            // Tested again because the hooks of an earlier root may have destroyed this one, given
            // it a parent or moved it to the lasting scene.
            if (g && g->sceneId_ != kDontDestroyOnLoadScene && !g->transform().Parent()) {
                DestroyNow(g);
                found = true;
            }
        }
    }
    // No walk is running here, so the lists can be closed up whatever the number of holes.
    CompactLists(true);
    // Raised before the builder runs, since CreateObject stamps new roots with this id.
    scenes_.activeId_++;
    scenes_.active_ = name;
    time_.timeSinceLevelLoad = 0;
    SceneBuilder builder = it->second; // the builder may register scenes
    builder(*this);
    scenes_.EventSceneLoaded.Invoke(name);
}

void Engine::StartNewComponents() {
    // In creation order, like the rest of the frame. A component enabled while this runs starts in
    // the same pass when it was made before the pass and comes later in it; otherwise next frame.
    auto bySeq = [](const StartEntry& a, const StartEntry& b) { return a.seq < b.seq; };
    std::vector<StartEntry> batch = std::exchange(pendingStart_, {});
    std::sort(batch.begin(), batch.end(), bySeq);
    // Enabling a component again before its start queues it twice. The sort above has put equal
    // numbers side by side, as unique requires.
    batch.erase(std::unique(batch.begin(), batch.end(),
                            [](const StartEntry& a, const StartEntry& b) { return a.seq == b.seq; }),
                batch.end());
    // Components created during the pass get this number or a higher one, which tells them from
    // those that were merely enabled in it.
    const uint64_t madeBefore = nextComponentSeq_;
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i].ref.Get();
        // An entry that cannot start now is dropped and not put back here.
        if (!c || c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) {
            continue;
        }
        // Set before the call, so that a QueueStart from within Start does not queue the component
        // again.
        c->started_ = true;
        const uint64_t seq = batch[i].seq;
        c->Start();
        if (pendingStart_.empty()) {
            continue;
        }
        std::vector<StartEntry> later;
        for (StartEntry& e : pendingStart_) {
            // With 4 and 9 in the batch, a 7 enabled by the Start of 4 is placed between them and
            // starts in this pass; a 3 waits for the next frame because its turn is over.
            if (e.seq < madeBefore && e.seq > seq) {
                auto from = batch.begin() + static_cast<std::ptrdiff_t>(i) + 1;
                // Searches only the part still to come, which stays sorted because each entry is
                // inserted at its place.
                auto at = std::lower_bound(from, batch.end(), e, bySeq);
                if (at == batch.end() || at->seq != e.seq) {
                    batch.insert(at, std::move(e));
                }
            } else {
                later.push_back(std::move(e));
            }
        }
        pendingStart_ = std::move(later);
    }
}

// Runs the routine's first part at once and returns its id, or 0 when it was not started.
RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return 0;
    }
    if (!owner.IsActiveAndEnabled()) {
        Log::Warning("Routine not started: its component is inactive", owner.gameObject().Name());
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    // Kept on the heap so that r stays valid when the list grows, as it does if Begin starts
    // further routines.
    auto owned = std::make_unique<Routine>(std::move(routine));
    Routine* r = owned.get();
    // Entered before Begin, so the routine can already be stopped by its id or through its owner
    // while it runs.
    routines_.push_back({id, MakeRef(&owner), std::move(owned), false});
    owner.routines_.push_back(id);
    r->Begin();
    // Erasing moves later entries, which StepRoutines cannot bear while it goes by index; in that
    // case the entry is marked below and removed at the end of the step.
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
            // Only marked, so a routine that stops itself is not freed while its own code is
            // running.
            e.cancelled = true;
            if (Component* owner = e.owner.Get()) {
                std::erase(owner->routines_, id);
            }
        }
    }
}

void Engine::StopRoutinesOf(Component& owner) {
    // Does not call StopRoutine, which would erase from the very list this loop runs over.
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
    // Routines started during the step have run their first part in Begin and wait until the next
    // frame for more.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].cancelled) {
            continue;
        }
        Component* owner = routines_[i].owner.Get();
        // An inactive owner ends the routine for good; it does not resume when the owner becomes
        // active again.
        if (!owner || !owner->IsActiveAndEnabled()) {
            routines_[i].cancelled = true;
            continue;
        }
        Routine* r = routines_[i].routine.get();
        RoutineId id = routines_[i].id;
        // The list may have grown during the step, so the entry is reached by index again
        // afterwards, and the owner is looked up anew because the routine may have destroyed it.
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

namespace engine {

// Feeds clock, random state, objects and systems into one hash in a fixed order, so two runs can
// be compared by a single number.
uint64_t Engine::StateHash() const {
    StateHasher h;
    h.Add(time_.frameCount);
    h.Add(time_.time);
    h.Add(time_.unscaledTime);
    h.Add(random_.State());
    h.Add(static_cast<uint64_t>(ObjectCount()));
    for (const auto& o : objects_) {
        // Empty slots are skipped, so what each object adds does not depend on when the list was
        // last compacted.
        if (!o || o->destroyPending_) {
            continue;
        }
        const std::string& name = o->Name();
        // The length goes in front of the name, so "ab" before "c" does not feed the same bytes as
        // "a" before "bc".
        h.Add(static_cast<uint64_t>(name.size()));
        h.Bytes(name.data(), name.size());
        h.Add(o->ActiveSelf());
        const Transform& t = o->transform();
        h.Add(t.Position());
        h.Add(t.WorldRotationZ());
        h.Add(t.LossyScale());
    }
    for (const auto& s : systems_) {
        s->HashState(h);
    }
    return h.Value();
}

} // namespace engine
