#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

// Records every hook it receives into a shared journal.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "R")
        : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_->push_back(tag_ + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

TEST(ObjectModel, HooksRunInFrameOrder) {
    std::vector<std::string> journal; // outlives the engine, whose shutdown still reports hooks
    Engine eng;
    GameObject* go = eng.CreateObject("A");
    go->AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"R:Awake", "R:OnEnable"}));
    eng.Tick(1 / 60.f);
    eng.Tick(1 / 60.f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"R:Awake", "R:OnEnable", "R:Start", "R:FixedUpdate", "R:Update",
                                        "R:LateUpdate", "R:FixedUpdate", "R:Update", "R:LateUpdate"}));
}

// Notes the engine's own steps of a frame into the same journal.
class StepRecorder : public engine::EngineSystem {
public:
    explicit StepRecorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnInput(Engine&) override { journal_->push_back("input"); }
    void OnFixedStep(Engine&, float) override { journal_->push_back("fixed"); }
    void OnNavigation(Engine&, float) override { journal_->push_back("navigation"); }
    void OnTweens(Engine&, float) override { journal_->push_back("tweens"); }
    void OnFrameEnd(Engine&) override { journal_->push_back("end"); }

private:
    std::vector<std::string>* journal_;
};

engine::Routine NoteEachFrame(std::vector<std::string>* journal) {
    for (;;) {
        co_await engine::NextFrame();
        journal->push_back("routine");
    }
}

TEST(ObjectModel, AFrameRunsItsStepsInOrderAndCapsTheFixedSteps) {
    std::vector<std::string> journal;
    Engine eng;
    eng.AddSystem<StepRecorder>(&journal);
    auto* rec = eng.CreateObject("A")->AddComponent<Recorder>(&journal);
    rec->StartRoutine(NoteEachFrame(&journal));
    eng.Tick(1 / 60.f);
    journal.clear();

    const float fixed = eng.time().fixedDeltaTime;
    // Two and a half fixed steps of time: two steps now, the half carried to the next frame.
    eng.Tick(fixed * 2.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "R:FixedUpdate", "fixed", "R:FixedUpdate", "fixed",
                                                 "R:Update", "routine", "navigation", "tweens",
                                                 "R:LateUpdate", "end"}));
    journal.clear();
    eng.Tick(fixed * 0.6f); // with the carried half: one step
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fixed"), 1);

    // A long stall: at most five steps, and the rest is dropped rather than caught up later.
    journal.clear();
    eng.Tick(eng.time().maximumDeltaTime);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fixed"), 5);
    journal.clear();
    eng.Tick(fixed * 0.99f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fixed"), 0);
}

// A system may be added from inside another's step (the first collider made in a contact callback
// brings the physics system); the frame's walk over the systems must survive it.
class AddsASystemOnItsStep final : public engine::EngineSystem {
public:
    explicit AddsASystemOnItsStep(std::vector<std::string>* journal) : journal_(journal) {}
    void OnFixedStep(Engine& eng, float) override {
        for (int i = 0; i < 16; ++i) { // enough to make the system list grow its storage
            eng.AddSystem<StepRecorder>(journal_);
        }
    }

private:
    std::vector<std::string>* journal_;
};

TEST(ObjectModel, ASystemAddedDuringTheFrameJoinsItSafely) {
    std::vector<std::string> journal;
    Engine eng;
    eng.AddSystem<AddsASystemOnItsStep>(&journal);
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "navigation"), 16);
}

TEST(ObjectModel, InactiveObjectAwakesOnFirstActivation) {
    std::vector<std::string> journal; // outlives the engine, whose shutdown still reports hooks
    Engine eng;
    GameObject* parent = eng.CreateObject("P");
    parent->SetActive(false);
    GameObject* child = eng.CreateObject("C", parent);
    child->AddComponent<Recorder>(&journal);
    eng.Tick(0.1f);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"R:Awake", "R:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(journal.back(), "R:OnDisable");
}

// Reads the activity of another object when its own hooks run, to show the cached flag is already
// the new one for the whole subtree by then.
class ActivityProbe : public Component {
public:
    ActivityProbe(const GameObject* watched, std::vector<std::string>* journal)
        : watched_(watched), journal_(journal) {}
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }

private:
    void Note(const char* hook) {
        journal_->push_back(std::string(hook) + (watched_->ActiveInHierarchy() ? ":on" : ":off"));
    }
    const GameObject* watched_;
    std::vector<std::string>* journal_;
};

TEST(ObjectModel, ActiveInHierarchyFollowsAncestorsAndReparenting) {
    Engine eng;
    GameObject* root = eng.CreateObject("Root");
    GameObject* mid = eng.CreateObject("Mid", root);
    GameObject* leaf = eng.CreateObject("Leaf", mid);
    GameObject* off = eng.CreateObject("Off");
    off->SetActive(false);
    GameObject* elsewhere = eng.CreateObject("Elsewhere");
    const auto state = [&] {
        return std::vector<bool>{root->ActiveInHierarchy(), mid->ActiveInHierarchy(),
                                 leaf->ActiveInHierarchy()};
    };
    using V = std::vector<bool>;
    EXPECT_EQ(state(), (V{true, true, true}));

    root->SetActive(false); // an ancestor two levels up
    EXPECT_EQ(state(), (V{false, false, false}));
    leaf->SetActive(false);
    root->SetActive(true); // the leaf's own flag still holds it off
    EXPECT_EQ(state(), (V{true, true, false}));
    leaf->SetActive(true);
    EXPECT_EQ(state(), (V{true, true, true}));

    mid->transform().SetParent(off); // under an inactive parent, with its subtree
    EXPECT_EQ(state(), (V{true, false, false}));
    off->SetActive(true);
    EXPECT_EQ(state(), (V{true, true, true}));
    off->SetActive(false);
    mid->transform().SetParent(elsewhere); // out again, to an active one
    EXPECT_EQ(state(), (V{true, true, true}));
    mid->transform().SetParent(off);
    mid->transform().SetParent(nullptr); // a root of its own
    EXPECT_EQ(state(), (V{true, true, true}));

    // An object made under an inactive parent starts inactive in the hierarchy.
    EXPECT_FALSE(eng.CreateObject("Late", off)->ActiveInHierarchy());
}

TEST(ObjectModel, HooksOfAnActivityChangeSeeTheWholeSubtreeAlreadyChanged) {
    std::vector<std::string> journal;
    Engine eng;
    GameObject* root = eng.CreateObject("Root");
    GameObject* mid = eng.CreateObject("Mid", root);
    GameObject* leaf = eng.CreateObject("Leaf", mid);
    GameObject* off = eng.CreateObject("Off");
    off->SetActive(false);
    mid->AddComponent<ActivityProbe>(leaf, &journal); // the root's probe reads the grandchild
    root->AddComponent<ActivityProbe>(leaf, &journal);
    journal.clear();
    root->SetActive(false);
    root->SetActive(true);
    mid->transform().SetParent(off);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable:off", "OnDisable:off", "OnEnable:on",
                                                 "OnEnable:on", "OnDisable:off"}));
}

// Only the hooks a component has: a list per hook, each in creation order.
class UpdateOnly : public Component {
public:
    UpdateOnly(std::vector<std::string>* journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    void Update() override { journal_->push_back(tag_ + ":Update"); }

private:
    std::vector<std::string>* journal_;
    std::string tag_;
};
class FixedOnly : public Component {
public:
    FixedOnly(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void FixedUpdate() override { journal_->push_back(tag_ + ":FixedUpdate"); }

private:
    std::vector<std::string>* journal_;
    std::string tag_;
};
static_assert(Component::TickHooks<UpdateOnly>() == Component::kTicksUpdate);
static_assert(Component::TickHooks<FixedOnly>() == Component::kTicksFixedUpdate);

TEST(ObjectModel, EachHookWalksItsOwnComponentsInCreationOrderThroughDestructions) {
    std::vector<std::string> journal;
    Engine eng;
    std::vector<GameObject*> made;
    for (int i = 0; i < 12; ++i) {
        GameObject* g = eng.CreateObject("G" + std::to_string(i));
        const std::string tag = std::to_string(i);
        if (i % 3 == 0) {
            g->AddComponent<Recorder>(&journal, tag);
        } else if (i % 3 == 1) {
            g->AddComponent<UpdateOnly>(&journal, tag);
        } else {
            g->AddComponent<FixedOnly>(&journal, tag);
        }
        made.push_back(g);
    }
    eng.Tick(1 / 60.f);
    // Most go (enough for the lists to drop their holes), one is switched off, one comes late.
    for (int i : {0, 1, 2, 4, 5, 8}) {
        GameObject::Destroy(made[size_t(i)]);
    }
    made[10]->SetActive(false);
    eng.Tick(1 / 60.f);
    eng.CreateObject("Late")->AddComponent<UpdateOnly>(&journal, "late");
    journal.clear();
    eng.Tick(1 / 60.f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"3:FixedUpdate", "6:FixedUpdate", "9:FixedUpdate", "11:FixedUpdate",
                                        "3:Update", "6:Update", "7:Update", "9:Update", "late:Update",
                                        "3:LateUpdate", "6:LateUpdate", "9:LateUpdate"}));
}

TEST(ObjectModel, DestroyIsDeferredToFrameEndAndRefsEmpty) {
    std::vector<std::string> journal; // outlives the engine, whose shutdown still reports hooks
    Engine eng;
    GameObject* go = eng.CreateObject("A");
    auto* rec = go->AddComponent<Recorder>(&journal);
    engine::GameObject* child = eng.CreateObject("Child", go);
    engine::Ref<GameObject> goRef = engine::MakeRef(go);
    engine::Ref<GameObject> childRef = engine::MakeRef(child);
    engine::Ref<Recorder> recRef = engine::MakeRef(rec);
    eng.Tick(0.1f);

    GameObject::Destroy(go);
    EXPECT_TRUE(goRef) << "still there until the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    eng.Tick(0.1f);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.Get(), nullptr);
    EXPECT_EQ(journal.back(), "R:OnDestroy");
    EXPECT_TRUE(eng.Objects().empty());
}

TEST(ObjectModel, SceneLoadIsAppliedNextFrameAndKeepsDontDestroyOnLoad) {
    Engine eng;
    int builtA = 0, builtB = 0;
    eng.scenes().Register("A", [&](Engine& e) {
        ++builtA;
        e.CreateObject("InA");
    });
    eng.scenes().Register("B", [&](Engine& e) {
        ++builtB;
        e.CreateObject("InB");
    });
    eng.scenes().LoadScene("A");
    EXPECT_EQ(builtA, 0);
    eng.Tick(0.1f);
    EXPECT_EQ(builtA, 1);
    GameObject* kept = eng.CreateObject("Kept");
    engine::GameObject* keptChild = eng.CreateObject("KeptChild", kept);
    engine::DontDestroyOnLoad(keptChild); // keeps the whole root
    auto inA = engine::MakeRef(eng.Find("InA"));

    eng.scenes().LoadScene("B");
    eng.Tick(0.1f);
    EXPECT_FALSE(inA);
    EXPECT_NE(eng.Find("Kept"), nullptr);
    EXPECT_NE(eng.Find("KeptChild"), nullptr);
    EXPECT_NE(eng.Find("InB"), nullptr);
    EXPECT_EQ(eng.scenes().ActiveSceneName(), "B");
    EXPECT_FLOAT_EQ(static_cast<float>(eng.time().timeSinceLevelLoad), 0.f);
}

TEST(ObjectModel, UnknownSceneIsLoggedAndTheSceneStays) {
    Engine eng;
    eng.scenes().Register("A", [](Engine& e) { e.CreateObject("InA"); });
    eng.scenes().LoadScene("A");
    eng.Tick(0.1f);
    engine::LogCapture log;
    eng.scenes().LoadScene("Nowhere");
    eng.Tick(0.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(eng.scenes().ActiveSceneName(), "A");
    EXPECT_NE(eng.Find("InA"), nullptr);
}

// Destroys another object from inside Update: the victim must not be updated afterwards.
class Killer : public Component {
public:
    explicit Killer(engine::Ref<GameObject> victim) : victim_(victim) {}
    void Update() override {
        if (victim_) {
            GameObject::DestroyImmediate(victim_.Get());
        }
    }

private:
    engine::Ref<GameObject> victim_;
};

TEST(ObjectModel, ImmediateDestroyDuringUpdateIsSafe) {
    std::vector<std::string> journal; // outlives the engine, whose shutdown still reports hooks
    Engine eng;
    GameObject* victim = eng.CreateObject("Victim");
    GameObject* killer = eng.CreateObject("Killer");
    killer->AddComponent<Killer>(engine::MakeRef(victim));
    victim->AddComponent<Recorder>(&journal); // registered after the killer: updated later in the frame
    eng.Tick(0.1f);
    eng.Tick(0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "R:Update"), 0);
    EXPECT_EQ(journal.back(), "R:OnDestroy");
}

TEST(ObjectModel, TransformComposesThroughParents) {
    Engine eng;
    GameObject* parent = eng.CreateObject("P");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = eng.CreateObject("C", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    engine::Vec3 world = child->transform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().Position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().Position().y, 0, 1e-4);
    EXPECT_EQ(parent->transform().Find("C"), child);
}

} // namespace
