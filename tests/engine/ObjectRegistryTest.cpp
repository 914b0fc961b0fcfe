// The object model at scale: look-ups by type through the registry, deferred destruction and scene
// unload in one pass, Start and Update in creation order, cached world transforms and the state hash.

#include "engine/Engine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

// An interface that does not derive from Component, so finding objects by it has to work from the
// concrete component type rather than from a common base.
class Targetable {
public:
    virtual ~Targetable() = default;
    virtual int Priority() const = 0;
};

// Component and Targetable are two separate bases of one object, so a lookup by interface must
// hand back a properly converted pointer. The differing Priority values of Pawn and Boss show
// which component was found.
class Pawn : public Component, public Targetable {
public:
    int Priority() const override { return 1; }
};
// Counts as a Boss, a Pawn and a Targetable at once, so queries for each of the three must reach
// it.
class Boss final : public Pawn {
public:
    int Priority() const override { return 9; }
};
class Pickup final : public Component {};

// Hooks that the engine cannot see from outside still put the component in the frame.
class HiddenTicker final : public Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};
class LateOnly final : public Component {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};
// Checked at compile time: a component type without frame hooks stays out of the frame's walk,
// while one hook is enough to bring it in, even a private one.
static_assert(!Component::Ticks<Pickup>());
static_assert(Component::Ticks<HiddenTicker>());
static_assert(Component::Ticks<LateOnly>());

// Writes through a pointer it does not own. The vector must be declared before the engine, because
// OnDestroy can still write to it while the engine shuts down.
class Journal : public Component {
public:
    Journal(std::vector<std::string>* out, std::string tag) : out_(out), tag_(std::move(tag)) {}
    void Start() override { out_->push_back(tag_ + ":Start"); }
    void OnDestroy() override { out_->push_back(tag_ + ":OnDestroy"); }

protected:
    std::vector<std::string>* out_;
    std::string tag_;
};

// Keeps the order of its input, so comparing the result checks creation order as well as
// membership.
std::vector<std::string> NamesOf(const std::vector<Pawn*>& pawns) {
    std::vector<std::string> out;
    out.reserve(pawns.size());
    for (Pawn* p : pawns) {
        out.push_back(p->gameObject().Name());
    }
    return out;
}

TEST(ObjectRegistry, FindsByConcreteTypeBaseAndInterface) {
    Engine eng;
    eng.CreateObject("Loot")->AddComponent<Pickup>();
    GameObject* hidden = eng.CreateObject("HiddenBoss");
    // Switched off before the Boss is added, so that component is never active. It is also older
    // than the other Boss, which makes it the first match as soon as inactive objects count.
    hidden->SetActive(false);
    hidden->AddComponent<Boss>();
    eng.CreateObject("Pawn")->AddComponent<Pawn>();
    eng.CreateObject("Boss")->AddComponent<Boss>();

    // The default search skips inactive objects and gives the second Boss. Passing true includes
    // them, and the older HiddenBoss wins.
    EXPECT_EQ(eng.FindObjectOfType<Boss>()->gameObject().Name(), "Boss");
    EXPECT_EQ(eng.FindObjectOfType<Boss>(true)->gameObject().Name(), "HiddenBoss");
    EXPECT_EQ(eng.FindObjectOfType<Pawn>()->gameObject().Name(), "Pawn");
    // The oldest active match is the plain Pawn, hence 1; reaching a Boss first would give 9.
    EXPECT_EQ(eng.FindObjectOfType<Targetable>()->Priority(), 1);
    EXPECT_EQ(NamesOf(eng.ObjectsOfType<Pawn>()), (std::vector<std::string>{"Pawn", "Boss"}));
    EXPECT_EQ(NamesOf(eng.ObjectsOfType<Pawn>(true)),
              (std::vector<std::string>{"HiddenBoss", "Pawn", "Boss"}));
    // Only the size is compared, since Targetable has no gameObject() to take names from. The
    // active matches are Pawn and Boss.
    EXPECT_EQ(eng.ObjectsOfType<Targetable>().size(), 2u);
    EXPECT_EQ(eng.FindObjectOfType<HiddenTicker>(), nullptr);
}

TEST(ObjectRegistry, ForgetsDestroyedComponentsAndKeepsCreationOrder) {
    Engine eng;
    std::vector<GameObject*> made;
    for (int i = 0; i < 100; ++i) {
        made.push_back(eng.CreateObject("P" + std::to_string(i)));
        made.back()->AddComponent<Pawn>();
    }
    // Pending destruction hides them at once; the frame's end removes them (and compacts the lists).
    for (int i = 0; i < 100; ++i) {
        // Multiples of five survive, so 20 of the 100 remain and 80 are marked.
        if (i % 5 != 0) {
            eng.Destroy(made[static_cast<size_t>(i)]);
        }
    }
    // Asked before the tick, while the marked objects still exist, so the query itself must filter
    // them out.
    EXPECT_EQ(eng.ObjectsOfType<Pawn>().size(), 20u);
    eng.Tick(0.1f);
    std::vector<std::string> expected;
    for (int i = 0; i < 100; i += 5) {
        expected.push_back("P" + std::to_string(i));
    }
    EXPECT_EQ(NamesOf(eng.ObjectsOfType<Pawn>()), expected);
    EXPECT_EQ(eng.ObjectCount(), 20u);
    EXPECT_EQ(eng.Objects().size(), 20u);

    // A single component destroyed leaves its object.
    Component::Destroy(eng.FindObjectOfType<Pawn>());
    eng.Tick(0.1f);
    // The oldest Pawn belonged to P0, so the next survivor, P5, is now first. P0 itself must still
    // be found by name.
    EXPECT_EQ(eng.FindObjectOfType<Pawn>()->gameObject().Name(), "P5");
    EXPECT_NE(eng.Find("P0"), nullptr);
    // Newcomers after a compaction join at the end.
    eng.CreateObject("Late")->AddComponent<Pawn>();
    EXPECT_EQ(eng.ObjectsOfType<Pawn>().back()->gameObject().Name(), "Late");
}

TEST(ObjectRegistry, GetSystemAnswersTheAddedTypeAtOnce) {
    struct Physics final : engine::EngineSystem {};
    struct Navigation final : engine::EngineSystem {};
    Engine eng;
    Physics& physics = eng.AddSystem<Physics>();
    // Compares addresses: the lookup must return the very instance that AddSystem made, with no
    // tick needed in between. A type that was not added gives null.
    EXPECT_EQ(eng.GetSystem<Physics>(), &physics);
    EXPECT_EQ(eng.GetSystem<Navigation>(), nullptr);
}

TEST(ObjectLifetime, DeferredDestructionRunsInCreationOrderAndTakesMovedChildren) {
    std::vector<std::string> journal; // outlives the engine, whose end still reports hooks
    Engine eng;
    GameObject* a = eng.CreateObject("A");
    a->AddComponent<Journal>(&journal, "A");
    GameObject* b = eng.CreateObject("B");
    b->AddComponent<Journal>(&journal, "B");
    GameObject* child = eng.CreateObject("Child", b);
    child->AddComponent<Journal>(&journal, "Child");
    GameObject* keeper = eng.CreateObject("Keeper");
    // Lets the Start hooks run here, so that clearing the journal leaves only destruction entries
    // to compare.
    eng.Tick(0.1f);
    journal.clear();

    // B is marked before A on purpose: the expected journal follows creation order, not the order
    // of these calls.
    eng.Destroy(b);
    eng.Destroy(a);
    child->transform().SetParent(keeper); // marked with its old tree: still goes
    eng.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:OnDestroy", "B:OnDestroy", "Child:OnDestroy"}));
    EXPECT_EQ(eng.ObjectCount(), 1u);
    // The keeper must not hold on to an entry for the child that was destroyed after moving under
    // it.
    EXPECT_EQ(keeper->transform().ChildCount(), 0u);
}

// Destroys another object from its own OnDestroy: the flush takes it too.
class Chain final : public Component {
public:
    explicit Chain(engine::Ref<GameObject> next) : next_(std::move(next)) {}
    void OnDestroy() override { GameObject::Destroy(next_.Get()); }

private:
    engine::Ref<GameObject> next_;
};

TEST(ObjectLifetime, DestructionQueuedByOnDestroyGoesInTheSameFlush) {
    Engine eng;
    // Last is older than First, so a single walk in creation order has already passed it when
    // First's OnDestroy queues it. The flush has to look again before the frame ends.
    GameObject* last = eng.CreateObject("Last");
    GameObject* first = eng.CreateObject("First");
    first->AddComponent<Chain>(engine::MakeRef(last));
    eng.Destroy(first);
    eng.Tick(0.1f);
    EXPECT_EQ(eng.ObjectCount(), 0u);
}

// Makes an object in the scene being unloaded, from OnDestroy.
class Spawner final : public Component {
public:
    void OnDestroy() override {
        // Limits each Spawner to one new object. That object carries no Spawner, so the unload
        // cannot go on producing objects.
        if (!spawned_) {
            spawned_ = true;
            engine().CreateObject("SpawnedWhileUnloading");
        }
    }

private:
    bool spawned_ = false;
};

TEST(ObjectLifetime, SceneUnloadTakesEveryTreeOnceAndWhatOnDestroyMakes) {
    std::vector<std::string> journal;
    Engine eng;
    eng.scenes().Register("Arena", [&](Engine& e) {
        for (int g = 0; g < 3; ++g) {
            GameObject* root = e.CreateObject("Group" + std::to_string(g));
            root->AddComponent<Journal>(&journal, "G" + std::to_string(g));
            for (int i = 0; i < 50; ++i) {
                e.CreateObject("Orb", root)->AddComponent<Pickup>();
            }
        }
        e.CreateObject("Spawner")->AddComponent<Spawner>();
    });
    eng.scenes().Register("Lobby", [](Engine& e) { e.CreateObject("Lobby"); });
    GameObject* kept = eng.CreateObject("Kept");
    engine::DontDestroyOnLoad(kept);
    eng.scenes().LoadScene("Arena");
    eng.Tick(0.1f);
    // One kept object, three groups of a root and 50 children (3 x 51 = 153), and the spawner:
    // 155.
    EXPECT_EQ(eng.ObjectCount(), 1u + 3u * 51u + 1u);
    journal.clear();

    eng.scenes().LoadScene("Lobby");
    eng.Tick(0.1f);
    // One entry per root shows that no tree is destroyed twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"G0:OnDestroy", "G1:OnDestroy", "G2:OnDestroy"}));
    EXPECT_EQ(eng.Find("SpawnedWhileUnloading"), nullptr);
    EXPECT_EQ(eng.ObjectsOfType<Pickup>().size(), 0u);
    std::vector<std::string> names;
    for (GameObject* g : eng.Objects()) {
        names.push_back(g->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Kept", "Lobby"}));
}

// Enables a component that was made earlier but is disabled, from its own Start.
class Enabler final : public Journal {
public:
    explicit Enabler(std::vector<std::string>* out) : Journal(out, "Enabler") {}
    // Must be set before the tick that runs Start, which dereferences it without a check.
    engine::Ref<Component> target;
    void Start() override {
        // Journals its own start first, so the entry stands before whatever enabling the target
        // sets off.
        Journal::Start();
        target->SetEnabled(true);
    }
};

TEST(ObjectLifetime, StartFollowsCreationOrderWhateverTheEnableOrder) {
    std::vector<std::string> journal;
    Engine eng;
    auto* first = eng.CreateObject("First")->AddComponent<Journal>(&journal, "First");
    first->SetEnabled(false);
    auto* second = eng.CreateObject("Second")->AddComponent<Journal>(&journal, "Second");
    second->SetEnabled(false);
    eng.CreateObject("Third")->AddComponent<Journal>(&journal, "Third");
    // Enabled in reverse, before any tick. Starting in order of enabling would give Third, Second,
    // First.
    second->SetEnabled(true);
    first->SetEnabled(true);
    eng.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"First:Start", "Second:Start", "Third:Start"}));

    // Enabled by an earlier Start in the same pass: starts in that pass when it comes later in order.
    journal.clear();
    GameObject* holder = eng.CreateObject("Holder");
    auto* enabler = holder->AddComponent<Enabler>(&journal);
    auto* late = eng.CreateObject("Late")->AddComponent<Journal>(&journal, "Late");
    late->SetEnabled(false);
    enabler->target = engine::MakeRef<Component>(late);
    eng.Tick(0.1f);
    // The three earlier components are still there but have already started, so they add nothing
    // here.
    EXPECT_EQ(journal, (std::vector<std::string>{"Enabler:Start", "Late:Start"}));
}

TEST(ObjectLifetime, OnlyComponentsWithFrameHooksAreWalkedAndAllOfThemAre) {
    Engine eng;
    auto* hidden = eng.CreateObject("Hidden")->AddComponent<HiddenTicker>();
    auto* late = eng.CreateObject("Late")->AddComponent<LateOnly>();
    eng.CreateObject("Quiet")->AddComponent<Pickup>();
    eng.Run(3, 0.1f);
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(late->lateUpdates, 3);
}

TEST(Transform, CachedWorldValuesFollowEveryChangeAbove) {
    Engine eng;
    GameObject* root = eng.CreateObject("Root");
    GameObject* mid = eng.CreateObject("Mid", root);
    GameObject* leaf = eng.CreateObject("Leaf", mid);
    mid->transform().SetLocalPosition({1, 0, 0});
    leaf->transform().SetLocalPosition({1, 0, 0});
    auto& t = leaf->transform();
    // This read also fills the cache, so a change that fails to invalidate it shows up in the
    // steps below.
    EXPECT_NEAR(t.Position().x, 2, 1e-5);

    // The expected values are the leaf's world values after the change, whichever object was
    // changed.
    struct Step {
        const char* what;
        std::function<void()> change;
        engine::Vec3 position;
        float rotation;
        float scaleX;
    };
    // The steps build on each other on the same three objects, so reordering or removing one
    // changes the expectations after it.
    const std::vector<Step> steps = {
        {"root moves",
         [&] {
             // 10 + 1 + 1 = 12 along x.
             root->transform().SetLocalPosition({10, 0, 0});
         },
         {12, 0, 0},
         0,
         1},
        {"root turns",
         [&] {
             // The quarter turn swings both unit offsets from x to y: mid lands at (10, 1), the
             // leaf at (10, 2).
             root->transform().SetLocalEulerAngles({0, 0, 90});
         },
         {10, 2, 0},
         90,
         1},
        {"mid scales",
         [&] {
             // Mid stays at (10, 1), but the leaf's offset of 1 is stretched to 3, giving y = 1 +
             // 3 = 4.
             mid->transform().SetLocalScale({3, 3, 1});
         },
         {10, 4, 0},
         90,
         3},
        {"leaf turns in the world", [&] { t.SetRotationZ(0); }, {10, 4, 0}, 0, 3},
        {"mid leaves root, world kept", [&] { mid->transform().SetParent(nullptr); }, {10, 4, 0}, 0, 3},
        {"root moves, mid no longer follows",
         [&] {
             root->transform().SetLocalPosition({0, 0, 0});
         },
         {10, 4, 0},
         0,
         3},
        {"leaf placed in the world",
         [&] {
             // Only the position may change; the leaf keeps its world rotation of 0 and scale of
             // 3.
             t.SetPosition({-1, -1, 0});
         },
         {-1, -1, 0},
         0,
         3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_NEAR(t.Position().x, s.position.x, 1e-4);
        EXPECT_NEAR(t.Position().y, s.position.y, 1e-4);
        EXPECT_NEAR(t.WorldRotationZ(), s.rotation, 1e-4);
        EXPECT_NEAR(t.LossyScale().x, s.scaleX, 1e-5);
        // The cached value is the one the parents give when asked directly.
        const engine::Vec3 direct = mid->transform().TransformPoint(t.LocalPosition());
        // Exact equality, unlike the tolerances above: the cache and TransformPoint must arrive at
        // the same float values, not merely close ones.
        EXPECT_EQ(t.Position().x, direct.x);
        EXPECT_EQ(t.Position().y, direct.y);
    }
}

// A system with state of its own, folded into the world's hash.
struct Counter final : engine::EngineSystem {
    int steps = 0;
    void OnFixedStep(Engine&, float) override { ++steps; }
    // Without this the step count would not reach the hash, and the test that bumps it would see
    // no difference.
    void HashState(engine::StateHasher& h) const override { h.Add(steps); }
};

// Moves its object by draws from the engine's generator every frame.
class Wanderer final : public Component {
public:
    void Update() override {
        engine::Random& rng = engine().random();
        // The draws sit in a braced list, which C++ evaluates left to right, so x is always drawn
        // before y. Plain function arguments would leave that order open and the hash could differ
        // between compilers.
        transform().SetLocalPosition(
            transform().LocalPosition() +
            engine::Vec3{rng.Range(-1.f, 1.f), static_cast<float>(rng.Range(-2, 3)), 0});
    }
};

// Builds a fresh engine from the seed, runs it and hashes the result. The tweak is applied after
// the last frame, so its effect is hashed directly and never simulated further.
uint64_t RunHash(uint64_t seed, int frames, const std::function<void(Engine&)>& tweak = {}) {
    engine::EngineConfig config;
    config.seed = seed;
    Engine eng(config);
    eng.AddSystem<Counter>();
    for (int i = 0; i < 20; ++i) {
        GameObject* g = eng.CreateObject("W" + std::to_string(i));
        g->AddComponent<Wanderer>();
        eng.CreateObject("Child", g);
    }
    eng.Run(frames);
    // An empty std::function converts to false; calling it would throw.
    if (tweak) {
        tweak(eng);
    }
    return eng.StateHash();
}

TEST(StateHash, SameSeedSameHashAndAnyDifferenceShows) {
    const uint64_t base = RunHash(5, 60);
    // Two engines in one process must agree, so nothing that varies between them, such as an
    // object's address, may enter the hash.
    EXPECT_EQ(RunHash(5, 60), base);
    EXPECT_NE(RunHash(6, 60), base);
    EXPECT_NE(RunHash(5, 61), base);
    EXPECT_NE(RunHash(5, 60, [](Engine& e) { e.Find("W3")->transform().SetLocalPosition({0, 0, 0}); }), base);
    EXPECT_NE(RunHash(5, 60, [](Engine& e) { e.Find("W3")->SetName("Renamed"); }), base);
    EXPECT_NE(RunHash(5, 60, [](Engine& e) { e.Find("W3")->SetActive(false); }), base);
    EXPECT_NE(RunHash(5, 60, [](Engine& e) { e.GetSystem<Counter>()->steps++; }), base);
    // One extra draw moves no object, so this differs only if the generator's own state is part of
    // the hash.
    EXPECT_NE(RunHash(5, 60, [](Engine& e) { e.random().NextU64(); }), base);
}

// Debug and release builds (and any compiler without fused multiply-adds) compute the same world.
// If the hash's contents change on purpose, this value changes with them.
TEST(StateHash, IsTheSameUnderEveryPreset) {
    // The value also depends on RunHash's setup: object names, their number and the Wanderer's
    // draws. On a mismatch the message prints the new hash in hex.
    EXPECT_EQ(RunHash(5, 60), 0x69790b7a3e941029ull) << std::hex << RunHash(5, 60);
}

} // namespace
