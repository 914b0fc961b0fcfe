/*
 * Drives navigation agents over a small arena with a wall and checks where they end up, what they
 * report on the way and when they belong to the crowd. A test spawns an agent, gives it a
 * destination and ticks the engine. Requests such as a new destination are taken up by the tick,
 * so many checks need at least one tick after the call, while warps and leaving the crowd show at
 * once. Each fixture test has its own engine and mesh; the determinism probe at the end builds its
 * own engine per run, so that only the seed can differ.
 */
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/NavTestArena.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::NavBuildInput;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::Vec2;
using engine::Vec3;
using Orb::test::InsideWall;
using Orb::test::WallArena;

// A fixed step of one sixtieth of a second keeps walks repeatable and lets frame counts be read as
// time: 60 frames are one second.
constexpr float kDt = 1.f / 60.f;

class NavAgentTest : public ::testing::Test {
protected:
    // The mesh is checked with EXPECT because gtest's ASSERT macros return from the function,
    // which a constructor does not allow.
    explicit NavAgentTest(uint64_t seed = 1) : eng(engine::EngineConfig{.seed = seed}) {
        EXPECT_TRUE(nav.Build("Wall", WallArena()));
    }
    NavMeshAgent* Spawn(Vec2 at, const char* name = "Bot") {
        GameObject* go = eng.CreateObject(name);
        // The object is placed before the agent is added, so the agent starts at the requested
        // point and the placement is not taken for a later warp.
        go->transform().SetPosition(Vec3(at));
        return go->AddComponent<NavMeshAgent>();
    }
    // Depth is dropped here; tests that care about z read the transform themselves.
    static Vec2 At(const NavMeshAgent* agent) { return agent->transform().Position().XY(); }
    // Steps until the agent comes to rest (or the time runs out); true when it never entered the wall.
    bool RunUntilResting(NavMeshAgent* agent, float seconds = 20) {
        bool clear = true;
        for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
            eng.Tick(kDt);
            clear = clear && !InsideWall(At(agent));
            // A new agent stands still until its path is planned and it gains speed, so the first
            // frames would pass for arrival. Rest is accepted from frame 11 on.
            if (frame > 10 && agent->velocity().Length() < 1e-3f) {
                break;
            }
        }
        // Running out of time also gives true if the wall was not entered, so callers check the
        // final position separately.
        return clear;
    }

    Engine eng;
    // Must stay declared after eng, since members are initialised in declaration order. The frame
    // systems have to be added first: NavMesh::Of throws on an engine without them.
    NavMesh& nav = NavMesh::Of(engine::AddFrameSystems(eng));
};

TEST_F(NavAgentTest, ReachesAPointBehindTheObstacleWithoutCrossingIt) {
    NavMeshAgent* agent = Spawn({-5, 0});
    agent->SetSpeed(4);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(RunUntilResting(agent)) << "walked through the wall";
    EXPECT_LT(Vec2::Distance(At(agent), {5, 0}), 0.3f);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform().Position().z, 0.f);
}

// The destination has z 0 while the object stands at z 3, so a walk that copied the target's depth
// would fail here.
TEST_F(NavAgentTest, KeepsItsDepthAndMovesOnlyItsOwnObject) {
    NavMeshAgent* agent = Spawn({-5, -8});
    agent->transform().SetPosition({-5, -8, 3});
    agent->SetDestination({5, -8, 0});
    eng.Run(60);
    EXPECT_GT(agent->transform().Position().x, -5);
    EXPECT_EQ(agent->transform().Position().z, 3.f);
}

TEST_F(NavAgentTest, PathStateAndRemainingDistanceFollowTheWalk) {
    NavMeshAgent* agent = Spawn({-5, 0});
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.f);

    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity()) << "unknown until planned";
    EXPECT_EQ(agent->destination(), Vec3(5, 0, 0));

    eng.Tick(kDt);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    engine::NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    // The reference path is computed from the starting point, while the agent has already had one
    // tick; the tolerance covers that step.
    EXPECT_NEAR(agent->remainingDistance(), path.Length(), 0.3f) << "along the path, round the wall";

    float before = agent->remainingDistance();
    eng.Run(30);
    EXPECT_LT(agent->remainingDistance(), before);
    EXPECT_GT(agent->velocity().Length(), 1.f);

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.f);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistance) {
    struct Case {
        float stoppingDistance;
        float speed;
    };
    // The last case is the hard one for braking: at 8 units/s^2 a speed of 8 needs 8*8/(2*8) = 4
    // units to stop, against about 0.77 for 3.5.
    for (Case c : {Case{0, 3.5f}, Case{2, 3.5f}, Case{1, 8}}) {
        SCOPED_TRACE(c.stoppingDistance);
        NavMeshAgent* agent = Spawn({-8, -8});
        agent->SetSpeed(c.speed);
        agent->SetStoppingDistance(c.stoppingDistance);
        ASSERT_TRUE(agent->SetDestination({0, -8, 0}));
        RunUntilResting(agent);
        // With a stopping distance of 2 the agent should rest near x = -2, two units short of the
        // target, and report those 2 units as remaining.
        EXPECT_NEAR(Vec2::Distance(At(agent), {0, -8}), c.stoppingDistance, 0.3f);
        EXPECT_NEAR(agent->remainingDistance(), c.stoppingDistance, 0.3f);
        EXPECT_LT(agent->velocity().Length(), 1e-3f);
        EXPECT_TRUE(agent->hasPath()) << "arrived, the path is kept";
        // The next case starts and ends on the same line, so the resting agent is removed, with a
        // tick to complete it, before it can stand in the way.
        Engine::Current().Destroy(&agent->gameObject());
        eng.Tick(kDt);
    }
}

TEST_F(NavAgentTest, IsStoppedBrakesAndResumes) {
    NavMeshAgent* agent = Spawn({-8, -8});
    agent->SetDestination({8, -8, 0});
    eng.Run(60);
    agent->SetIsStopped(true);
    eng.Run(60); // 8 units/s^2 brings 3.5 units/s to rest in under half a second
    EXPECT_LT(agent->velocity().Length(), 1e-3f);
    Vec2 stoppedAt = At(agent);
    eng.Run(30);
    // Compared exactly: a stopped agent must not drift at all.
    EXPECT_EQ(At(agent), stoppedAt);
    EXPECT_TRUE(agent->hasPath());

    // No new destination is given, so the walk resumes on the path kept during the stop.
    agent->SetIsStopped(false);
    RunUntilResting(agent);
    EXPECT_LT(Vec2::Distance(At(agent), {8, -8}), 0.3f);
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
    NavMeshAgent* agent = Spawn({-5, 0});
    agent->SetDestination({5, 8, 0});
    eng.Run(10);
    ASSERT_TRUE(agent->Warp({4, -8, 0}));
    EXPECT_EQ(At(agent), Vec2(4, -8)) << "the transform moves with the warp";
    EXPECT_EQ(agent->velocity(), Vec3());
    // The destination is not set again; the agent has to find a route from the place it was warped
    // to.
    RunUntilResting(agent);
    EXPECT_LT(Vec2::Distance(At(agent), {5, 8}), 0.3f);
}

TEST_F(NavAgentTest, WarpSnapsToTheMeshOrRefuses) {
    NavMeshAgent* agent = Spawn({-5, 0});
    eng.Tick(kDt);
    ASSERT_TRUE(agent->Warp({-0.8f, 0, 0})) << "just inside the wall: the edge is near";
    // The requested x of -0.8 is off the mesh, so the agent lands on the nearest mesh point, about
    // 0.7 away, and the transform shows that point.
    EXPECT_NEAR(At(agent).x, -1.5f, 0.25f);

    // Captured from here, so the single warning counted below belongs to the refused warp.
    LogCapture log;
    Vec2 before = At(agent);
    EXPECT_FALSE(agent->Warp({40, 40, 0}));
    EXPECT_EQ(At(agent), before);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u);
}

TEST_F(NavAgentTest, MovingTheTransformCountsAsAWarp) {
    NavMeshAgent* agent = Spawn({-5, 0});
    agent->SetDestination({-5, 8, 0});
    eng.Run(5);
    agent->transform().SetPosition({5, -8, 0});
    eng.Tick(kDt);
    // The tick that notices the move may also walk a step, about 0.06 units at 3.5 units/s, hence
    // the tolerance.
    EXPECT_LT(Vec2::Distance(At(agent), {5, -8}), 0.2f);
    RunUntilResting(agent);
    EXPECT_LT(Vec2::Distance(At(agent), {-5, 8}), 0.3f);
}

TEST_F(NavAgentTest, AnAgentOffTheMeshLogsOnceWaitsAndJoinsWhenMovedOn) {
    LogCapture log;
    NavMeshAgent* agent = Spawn({30, 30}, "Lost");
    // False means the agent cannot go now, yet the destination is remembered for when it joins the
    // mesh.
    EXPECT_FALSE(agent->SetDestination({-5, 0, 0}));
    eng.Run(30);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not close enough to the navigation mesh"), 1u);
    EXPECT_EQ(log.Lines().back().context, "Lost");
    EXPECT_EQ(At(agent), Vec2(30, 30));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->velocity(), Vec3());

    agent->transform().SetPosition({-5, -8, 0});
    RunUntilResting(agent);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Vec2::Distance(At(agent), {-5, 0}), 0.3f) << "the destination set while off the mesh holds";
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u);
}

TEST_F(NavAgentTest, EnableDisableAndDestroyJoinAndLeaveTheCrowd) {
    NavMeshAgent* a = Spawn({-5, 0});
    NavMeshAgent* b = Spawn({-5, 2});
    eng.Tick(kDt);
    EXPECT_EQ(nav.AgentCount(), 2u);
    EXPECT_TRUE(a->isOnNavMesh() && b->isOnNavMesh());

    a->SetEnabled(false);
    // Leaving takes effect without a tick; being placed on the mesh again is checked only after
    // one.
    EXPECT_EQ(nav.AgentCount(), 1u);
    EXPECT_FALSE(a->isOnNavMesh());
    a->SetEnabled(true);
    eng.Tick(kDt);
    EXPECT_TRUE(a->isOnNavMesh());

    b->gameObject().SetActive(false);
    EXPECT_EQ(nav.AgentCount(), 1u);
    b->gameObject().SetActive(true);
    EXPECT_EQ(nav.AgentCount(), 2u);

    // One agent goes with its whole object, the other as a component alone; both must leave the
    // crowd.
    eng.Destroy(&a->gameObject());
    eng.Destroy(b);
    eng.Tick(kDt);
    EXPECT_EQ(nav.AgentCount(), 0u);
    eng.Run(3); // nothing left pointing at the dead agents
}

TEST_F(NavAgentTest, TheCrowdGrowsPastItsFirstSize) {
    NavBuildInput open;
    open.bounds = {-30, -30, 60, 60};
    ASSERT_TRUE(nav.Build("Open", open));
    // Exceeds the initial capacity by 22, so the crowd has to grow while earlier agents already
    // have destinations, and those must survive it.
    const int count = engine::NavCrowd::kInitialCapacity + 22;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        const int row = i / 15, col = i % 15;
        // Rows of 15, 1.5 units apart: agent 16 is row 1, column 1, at (-23.5, -23.5).
        agents.push_back(
            Spawn({-25.f + static_cast<float>(col) * 1.5f, -25.f + static_cast<float>(row) * 1.5f}));
        agents.back()->SetDestination({20, 20, 0});
    }
    // Two seconds at 3.5 units/s cover at most 7 units, while the nearest start is over 24 from
    // the target, so every agent should still be walking.
    eng.Run(120);
    EXPECT_EQ(nav.AgentCount(), static_cast<size_t>(count));
    EXPECT_GE(nav.Crowd().Capacity(), count);
    for (NavMeshAgent* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh());
        ASSERT_TRUE(a->hasPath());
        EXPECT_GT(a->velocity().Length(), 0.1f);
    }
}

TEST_F(NavAgentTest, ANewMeshPlacesTheAgentsAgain) {
    NavMeshAgent* agent = Spawn({-5, 0});
    agent->SetDestination({5, 0, 0});
    eng.Run(10);
    NavBuildInput open = WallArena();
    open.obstacles.clear();
    ASSERT_TRUE(nav.Build("Open", open));
    // The agent held a path round the wall on the old mesh; without a new SetDestination it must
    // be placed on the new one and planned again.
    eng.Tick(kDt);
    EXPECT_TRUE(agent->isOnNavMesh());
    eng.Run(60);
    EXPECT_NEAR(At(agent).y, 0, 0.2f) << "no wall now: straight across";
}

TEST_F(NavAgentTest, UpdateRotationTurnsTheBodyTowardItsWalk) {
    NavMeshAgent* agent = Spawn({-8, -8});
    agent->SetUpdateRotation(true);
    agent->SetAngularSpeed(720);
    agent->SetDestination({8, -8, 0}); // along +x: local +y turns to -90 degrees
    // Ample time: a quarter turn at 720 degrees per second takes an eighth of a second.
    eng.Run(60);
    EXPECT_NEAR(agent->transform().WorldRotationZ(), -90.f, 2.f);

    NavMeshAgent* still = Spawn({-8, 8});
    eng.Run(10);
    EXPECT_EQ(still->transform().WorldRotationZ(), 0.f);
}

// A battle's worth of bots wandering to random points, as a determinism probe.
uint64_t WanderHash(uint64_t seed) {
    Engine eng(engine::EngineConfig{.seed = seed});
    NavMesh& nav = NavMesh::Of(engine::AddFrameSystems(eng));
    EXPECT_TRUE(nav.Build("Wall", WallArena()));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = eng.CreateObject("Bot");
        // Braced arguments are evaluated left to right, so x is drawn before y with any compiler.
        // Plain function arguments would not promise that, and the hash could differ between
        // builds.
        go->transform().SetPosition({eng.random().Range(-9.f, -2.f), eng.random().Range(-9.f, 9.f), 0});
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    for (int frame = 0; frame < 300; ++frame) {
        // Frames 0, 60, 120, 180 and 240 give new wishes, so agents are redirected in mid-walk
        // too.
        if (frame % 60 == 0) {
            for (NavMeshAgent* a : agents) {
                engine::NavMeshHit hit;
                Vec3 wish{eng.random().Range(-9.f, 9.f), eng.random().Range(-9.f, 9.f), 0};
                // A wish off the mesh moves to a mesh point within 5 units; if there is none, the
                // agent keeps its former destination. The random draws are made either way.
                if (nav.SamplePosition(wish, hit, 5)) {
                    a->SetDestination(hit.position);
                }
            }
        }
        eng.Tick(kDt);
    }
    engine::StateHasher hasher;
    nav.HashState(hasher);
    return hasher.Value();
}

TEST(NavDeterminism, TheSameSeedGivesTheSameAgents) {
    uint64_t first = WanderHash(7);
    // Kept in the XML report, so runs of different builds can be compared.
    ::testing::Test::RecordProperty("hash", std::to_string(first));
    EXPECT_EQ(WanderHash(7), first);
    // Guards against a hash that ignores the agents, which would pass the equality check above.
    EXPECT_NE(WanderHash(8), first);
}

} // namespace
