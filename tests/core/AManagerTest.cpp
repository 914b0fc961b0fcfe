// The singleton base: creation on demand, no creation by Exist, the duplicate rule, surviving scene
// loads and Destroy.

#include "core/AManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

class CountingManager : public Lumo::AManager<CountingManager> {
public:
    // Static, so it counts over all instances and outlives a test; SetUp sets it back to zero.
    inline static int Inits = 0;

protected:
    void Init() override { ++Inits; }
};

class KeptManager : public Lumo::AManager<KeptManager> {
protected:
    bool DontDOnLoad() const override { return true; }
};

class AManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CountingManager::Inits = 0;
        // The scene's builder adds nothing, so a manager found after the load must have survived
        // it.
        eng.scenes().Register("Empty", [](engine::Engine&) {});
    }
    // Constructed before SetUp runs and new for each test, so instances do not carry over.
    engine::Engine eng{engine::EngineConfig{}};
};

TEST_F(AManagerTest, ExistNeverCreatesAndICreatesOnce) {
    EXPECT_FALSE(CountingManager::Exist());
    EXPECT_EQ(eng.Find("CountingManager"), nullptr);

    int raised = 0;
    // Subscribed before the first I(), because the event is raised while that call creates the
    // manager.
    engine::Connection c = CountingManager::EventInitComplete().Add([&] { ++raised; });
    CountingManager* first = CountingManager::I();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(CountingManager::Exist());
    EXPECT_EQ(&first->gameObject(), eng.Find("CountingManager"));
    EXPECT_EQ(CountingManager::I(), first);
    EXPECT_EQ(CountingManager::Inits, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(first->bInitialized);
}

TEST_F(AManagerTest, SecondInstanceDestroysItselfAndLogs) {
    CountingManager* first = CountingManager::I();
    engine::LogCapture log;
    engine::GameObject* other = eng.CreateObject("Intruder");
    other->AddComponent<CountingManager>();

    ASSERT_EQ(log.Count(engine::LogLevel::Error, "Two singletons at a time!"), 1u);
    const auto& line = log.Lines().back();
    EXPECT_EQ(line.context, "CountingManager"); // the survivor is named
    EXPECT_EQ(CountingManager::Inits, 1);       // the newcomer never initialises
    // The duplicate is removed by the tick, not inside AddComponent, so the lookup has to wait for
    // it.
    eng.Tick(1.f / 60.f);
    EXPECT_EQ(eng.Find("Intruder"), nullptr);
    EXPECT_EQ(CountingManager::I(), first);
}

TEST_F(AManagerTest, OnlyDontDOnLoadSurvivesASceneLoad) {
    CountingManager::I();
    KeptManager* kept = KeptManager::I();
    eng.scenes().LoadScene("Empty");
    eng.Tick(1.f / 60.f);
    EXPECT_FALSE(CountingManager::Exist());
    // Asserted first, since I() would create a new manager and hide the loss.
    ASSERT_TRUE(KeptManager::Exist());
    EXPECT_EQ(KeptManager::I(), kept);
}

TEST_F(AManagerTest, DestroyClearsTheInstance) {
    CountingManager::I();
    // With false the instance is given up at once, but its object is looked for only after a tick.
    CountingManager::Destroy(false);
    EXPECT_FALSE(CountingManager::Exist());
    eng.Tick(1.f / 60.f);
    EXPECT_EQ(eng.Find("CountingManager"), nullptr);

    CountingManager::I();
    // With true the object is already gone when the call returns, with no tick between.
    CountingManager::Destroy(true);
    EXPECT_FALSE(CountingManager::Exist());
    EXPECT_EQ(eng.Find("CountingManager"), nullptr);
    EXPECT_EQ(CountingManager::Inits, 2); // a new instance after Destroy initialises again

    CountingManager::Destroy(true); // nothing left: still safe
    EXPECT_FALSE(CountingManager::Exist());
}

} // namespace
