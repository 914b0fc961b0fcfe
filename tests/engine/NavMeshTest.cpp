/*
 * Checks navigation from build input to moving agents: a NavBuildInput is built into a mesh, and
 * point sampling, path finding and raycasts are then compared with the known geometry of the wall
 * arena. The fixture builds that arena afresh for its tests, while tests needing another layout, a
 * shared cache or a failing build set up their own engine or cache. The cache tests compare mesh
 * pointers, so reuse is shown by identity and not by equal content. Broken inputs run through one
 * parameterised test, which expects a logged error and then queries and agents that refuse without
 * further logging.
 */
#include "engine/nav/NavMesh.h"

#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshData.h"
#include "tests/engine/NavTestArena.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::NavBuildInput;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavObstacle;
using engine::Vec2;
using engine::Vec3;
using engine::NavAreas::AllAreas;
using Orb::test::CrossesWall;
using Orb::test::kAgentRadius;
using Orb::test::kWallHalfWidth;
using Orb::test::WallArena;

// Voxels and contour simplification put the mesh edge within this of where it should be.
constexpr float kEdgeTolerance = 0.25f;

class NavMeshTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so nav is already bound. GoogleTest's
    // fatal ASSERT macros can't be used in a constructor, hence EXPECT: a failed build is recorded
    // but doesn't stop the test here.
    NavMeshTest() { EXPECT_TRUE(nav.Build("Wall", WallArena())); }
    engine::Engine eng;
    // Must stay below eng, since the reference is bound to a system that lives in it.
    NavMesh& nav = NavMesh::Of(engine::AddFrameSystems(eng));
};

TEST_F(NavMeshTest, IsOneSystemPerEngine) {
    EXPECT_EQ(&NavMesh::Of(eng), &nav);
    EXPECT_TRUE(nav.HasMesh());
    EXPECT_GT(nav.Mesh()->PolygonCount(), 0);
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePoint) {
    const float edge = kWallHalfWidth + kAgentRadius; // the wall grown by the agent radius
    struct Case {
        const char* name = "";
        Vec3 source;
        float maxDistance = 0;
        int areaMask = AllAreas;
        bool found = false;
        Vec2 expected;
    };
    // With edge = 1.5, the point at x = -0.3 moves 1.2 to reach -1.5, within its limit of 3. From
    // the wall's centre the nearest side is 1.5 away, so a reach of 0.5 finds nothing. From x =
    // -10.4 the mesh starts at -9.5, 0.9 away and within 2.
    const Case cases[] = {
        {"open ground stays put", {-5, 3, 0}, 1, AllAreas, true, {-5, 3}},
        {"inside the wall snaps to its near edge", {-0.3f, 2, 0}, 3, AllAreas, true, {-edge, 2}},
        {"inside the wall on the other side", {0.4f, -1, 0}, 3, AllAreas, true, {edge, -1}},
        {"inside the wall but out of reach", {0, 0, 0}, 0.5f, AllAreas, false, {}},
        {"just outside the arena snaps inside", {-10.4f, 0, 0}, 2, AllAreas, true, {-10 + kAgentRadius, 0}},
        {"far outside", {100, 100, 0}, 5, AllAreas, false, {}},
        {"walkable area by its mask", {-5, 3, 0}, 1, engine::NavAreas::WalkableMask, true, {-5, 3}},
        {"no area in the mask", {-5, 3, 0}, 1, 0, false, {}},
        {"negative distance", {-5, 3, 0}, -1, AllAreas, false, {}},
        {"not a number", {std::nanf(""), 0, 0}, 5, AllAreas, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        hit.hit = !c.found; // must be overwritten
        ASSERT_EQ(nav.SamplePosition(c.source, hit, c.maxDistance, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.position.x, c.expected.x, kEdgeTolerance);
            EXPECT_NEAR(hit.position.y, c.expected.y, kEdgeTolerance);
            // The distance must agree with the returned point itself, so it gets a tight
            // tolerance, while the position above allows for the mesh edge being approximate.
            EXPECT_NEAR(hit.distance, Vec2::Distance(c.source.XY(), hit.position.XY()), 1e-4f);
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_EQ(hit.mask, engine::NavAreas::WalkableMask);
        }
    }
}

TEST_F(NavMeshTest, SampledPointsKeepTheirDepth) {
    NavMeshHit hit;
    // The ground point is already walkable, so this isolates z: the hit takes it from the query.
    ASSERT_TRUE(nav.SamplePosition({-5, 3, -2.5f}, hit, 1));
    EXPECT_FLOAT_EQ(hit.position.z, -2.5f);
}

TEST_F(NavMeshTest, PathGoesRoundTheObstacle) {
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, at least one turn and the end. Two corners would be a straight line through the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5, 1e-3f);
    EXPECT_NEAR(path.corners.back().x, 5, 1e-3f);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_FALSE(CrossesWall(path.corners[i - 1].XY(), path.corners[i].XY())) << "segment " << i;
    }
    // Round the end of the wall at y = +-6: at least twice the way from (-5, 0) to (0, 6.5).
    EXPECT_GT(path.Length(), 2 * std::hypot(5.f, 6.5f) - 0.5f);
}

TEST_F(NavMeshTest, PathEndsOffTheMeshAreInvalid) {
    NavMeshPath path;
    // A stale corner is put in first, so the empty check below proves that a failed call clears
    // the old result.
    path.corners = {{1, 1, 0}};
    EXPECT_FALSE(nav.CalculatePath({-5, 0, 0}, {50, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(nav.CalculatePath({50, 0, 0}, {-5, 0, 0}, path));
}

TEST(NavMeshPartialPath, UnreachableGoalGivesTheNearestReachablePoint) {
    engine::Engine eng;
    engine::AddFrameSystems(eng);
    NavBuildInput in = WallArena();
    // Replaces the wall instead of adding to it. At 30 tall the box overshoots the 20 unit arena
    // at both ends, leaving no gap to go round.
    in.obstacles = {NavObstacle::Box({0, 0}, {2, 30})}; // cuts the arena in two
    NavMesh& nav = NavMesh::Of(eng);
    ASSERT_TRUE(nav.Build("Split", in));
    NavMeshPath path;
    // A partial path still returns true, so callers must read the status to learn whether the goal
    // was reached.
    ASSERT_TRUE(nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, -kWallHalfWidth);
}

TEST_F(NavMeshTest, RaycastStopsAtTheObstacle) {
    NavMeshHit hit;
    // True means the ray was blocked, not that it got through. It stops near x = -1.5, which is 5
    // - 1 - 0.5 = 3.5 from the start.
    EXPECT_TRUE(nav.Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -(kWallHalfWidth + kAgentRadius), kEdgeTolerance);
    EXPECT_NEAR(hit.distance, 5 - kWallHalfWidth - kAgentRadius, kEdgeTolerance);
    EXPECT_LT(hit.normal.x, -0.9f); // facing back toward the start

    // The wall grown by the agent radius ends at y = -6.5, so a ray along y = -8 passes clear and
    // reports its own end point.
    EXPECT_FALSE(nav.Raycast({-5, -8, 0}, {5, -8, 0}, hit)); // below the wall's end
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.x, 5, 1e-4f);
}

TEST(NavMeshCacheTest, SameArenaAndInputGiveTheSameMesh) {
    auto cache = std::make_shared<engine::NavMeshCache>();
    auto first = cache->Get("Wall", WallArena());
    EXPECT_EQ(cache->Get("Wall", WallArena()), first);
    EXPECT_EQ(cache->Size(), 1u);

    NavBuildInput moved = WallArena();
    // Same name, different layout. Together with the other name below, this shows that name and
    // input both tell entries apart, which makes three in total.
    moved.obstacles[0] = NavObstacle::Box({2, 0}, {2, 12});
    EXPECT_NE(cache->Get("Wall", moved), first) << "a changed layout is built afresh";
    EXPECT_NE(cache->Get("Other", WallArena()), first);
    EXPECT_EQ(cache->Size(), 3u);
}

TEST(NavMeshCacheTest, EnginesSharingACacheShareTheMesh) {
    auto cache = std::make_shared<engine::NavMeshCache>();
    // Declared outside the engine scopes so the first mesh outlives its engine and can be compared
    // with the second.
    std::shared_ptr<const engine::NavMeshData> meshes[2];
    {
        engine::Engine eng;
        // The first engine gets the cache when the system is added; the second swaps it in with
        // SetCache, which has to happen before Build to have an effect on it.
        NavMesh& nav = eng.AddSystem<NavMesh>(cache);
        ASSERT_TRUE(nav.Build("Wall", WallArena()));
        meshes[0] = nav.Mesh();
    }
    {
        engine::Engine eng;
        engine::AddFrameSystems(eng);
        NavMesh::Of(eng).SetCache(cache);
        ASSERT_TRUE(NavMesh::Of(eng).Build("Wall", WallArena()));
        meshes[1] = NavMesh::Of(eng).Mesh();
    }
    EXPECT_EQ(meshes[0], meshes[1]);
}

TEST(NavMeshCacheTest, ThreadsAskingAtOnceBuildOnce) {
    engine::NavMeshCache cache;
    std::shared_ptr<const engine::NavMeshData> got[4];
    std::vector<std::thread> threads;
    for (auto& g : got) {
        // g refers to the array element, not to a loop-local copy, so each thread writes its own
        // slot. The slots are read after all the joins.
        threads.emplace_back([&cache, &g] { g = cache.Get("Wall", WallArena()); });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (auto& g : got) {
        ASSERT_TRUE(g && g->Valid());
        EXPECT_EQ(g, got[0]);
    }
}

struct FailedBuild {
    const char* name;
    NavBuildInput input;
};

// Starts from an input that builds, so the change passed in is what breaks it. Lambdas without
// captures convert to this function pointer type.
NavBuildInput With(void (*change)(NavBuildInput&)) {
    NavBuildInput in = WallArena();
    change(in);
    return in;
}

class NavMeshFailedBuildTest : public ::testing::TestWithParam<FailedBuild> {};

TEST_P(NavMeshFailedBuildTest, LogsOnceAndDegrades) {
    engine::Engine eng;
    engine::AddFrameSystems(eng);
    // Created before Build so that the build's error is captured and can be counted.
    LogCapture log;
    NavMesh& nav = NavMesh::Of(eng);
    EXPECT_FALSE(nav.Build("Broken", GetParam().input));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Navigation mesh of 'Broken' could not be built"));
    EXPECT_FALSE(nav.HasMesh());

    NavMeshHit hit;
    // A reach of 100 covers the whole arena, so the failure comes from having no mesh and not from
    // distance.
    EXPECT_FALSE(nav.SamplePosition({-5, 0, 0}, hit, 100));
    NavMeshPath path;
    EXPECT_FALSE(nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_FALSE(nav.Raycast({-5, 0, 0}, {5, 0, 0}, hit));

    auto* go = eng.CreateObject("Bot");
    go->transform().SetPosition({-5, 0, 0});
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    EXPECT_FALSE(agent->Warp({-4, 0, 0}));
    eng.Run(30);
    // Compared exactly: an agent without a mesh must not move its object at all.
    EXPECT_EQ(go->transform().Position(), Vec3(-5, 0, 0));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vec3());
    EXPECT_EQ(log.Lines().size(), 1u) << "the agents add nothing to the build's one line";

    // The same broken arena again: one line again, no crash, still nothing.
    log.Clear();
    EXPECT_FALSE(nav.Build("Broken", GetParam().input));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The entry's name becomes the test's suffix, so names must be unique and made of letters, digits
// or underscores. The last entry asks for 20 / 0.001 = 20000 cells along each side.
INSTANTIATE_TEST_SUITE_P(
    Inputs, NavMeshFailedBuildTest,
    ::testing::Values(FailedBuild{"EmptyBounds", With([](NavBuildInput& in) {
                                      in.bounds = {0, 0, 0, 10};
                                  })},
                      FailedBuild{"EverythingBlocked", With([](NavBuildInput& in) {
                                      // 30 x 30 covers the 20 x 20 arena completely.
                                      in.obstacles = {NavObstacle::Box({0, 0}, {30, 30})};
                                  })},
                      FailedBuild{"NarrowerThanAnAgent", With([](NavBuildInput& in) {
                                      // The agent radius of 0.5 is taken off both sides, and 0.8 -
                                      // 1.0 leaves no width. The wall is removed so that it can't
                                      // be the cause.
                                      in.bounds = {0, 0, 0.8f, 20};
                                      in.obstacles.clear();
                                  })},
                      FailedBuild{"BadCellSize", With([](NavBuildInput& in) { in.cellSize = 0; })},
                      FailedBuild{"NotANumber",
                                  With([](NavBuildInput& in) { in.bounds.width = std::nanf(""); })},
                      FailedBuild{"TooManyCells", With([](NavBuildInput& in) { in.cellSize = 0.001f; })}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(NavMeshBuild, MalformedObstaclesAreLeftOutWithAWarning) {
    engine::Engine eng;
    engine::AddFrameSystems(eng);
    LogCapture log;
    NavBuildInput in = WallArena();
    // The arena's wall is obstacle 0, so these are numbered 1, 2 and 3, which is what the warnings
    // are matched against.
    in.obstacles.push_back(NavObstacle::Polygon({{1, 1}, {2, 2}}));
    in.obstacles.push_back(NavObstacle::Circle({3, 3}, -1));
    in.obstacles.push_back(NavObstacle::Circle({-5, 5}, 1));
    ASSERT_TRUE(NavMesh::Of(eng).Build("Odd", in));
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "obstacle 1 has fewer than three corners"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "obstacle 2 is a circle without a positive radius"));

    // The good circle is carved: its centre snaps out to its rim grown by the agent radius.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Of(eng).SamplePosition({-5, 5, 0}, hit, 3));
    EXPECT_NEAR(Vec2::Distance(hit.position.XY(), {-5, 5}), 1 + kAgentRadius, kEdgeTolerance);
}

TEST(NavMeshScenes, UnloadingTheSceneDropsItsMesh) {
    engine::Engine eng;
    engine::AddFrameSystems(eng);
    eng.scenes().Register("Arena", [](engine::Engine& e) { NavMesh::Of(e).Build("Wall", WallArena()); });
    eng.scenes().Register("Lobby", [](engine::Engine&) {});
    eng.scenes().LoadScene("Arena");
    // LoadScene takes effect on the next tick, so the builder hasn't run, and there is no mesh to
    // see, until then.
    eng.Tick(1.f / 60);
    EXPECT_TRUE(NavMesh::Of(eng).HasMesh());
    eng.scenes().LoadScene("Lobby");
    eng.Tick(1.f / 60);
    EXPECT_FALSE(NavMesh::Of(eng).HasMesh());
    // Unloading lets go of the engine's mesh while the cache keeps its own entry.
    EXPECT_EQ(NavMesh::Of(eng).Cache()->Size(), 1u) << "kept for the next load";
}

} // namespace
