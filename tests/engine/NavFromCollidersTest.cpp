// The arena's navigation mesh comes from its obstacle colliders: what blocks a fighter blocks a path.
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavObstaclesFromColliders.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/NavTestArena.h"

#include <gtest/gtest.h>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::NavObstacle;
using engine::Physics2D;
using engine::Vec2;
using engine::Vec3;

// Place and Obstacles both look layers up in the same physics layer table, so an object's layer
// index and the bit tested for it in the mask can't drift apart.
class NavFromCollidersTest : public ::testing::Test {
protected:
    // Sets the layer and pose before returning, so a collider chained onto the result is added to
    // an object already in its place. Rotation is in degrees about z.
    GameObject* Place(const char* name, Vec2 at, const char* layer, float rotation = 0) {
        GameObject* go = eng.CreateObject(name);
        go->layer = physics.layers().NameToLayer(layer);
        go->transform().SetPosition(Vec3(at));
        go->transform().SetRotationZ(rotation);
        return go;
    }
    // A layer's index is its bit position in the mask: index 3 would give 1u << 3 = 8.
    uint32_t Obstacles() const { return 1u << physics.layers().NameToLayer("Obstacle"); }

    Engine eng;
    // Members are initialised in declaration order, so eng has to stay above this reference, which
    // is bound to a system inside it.
    Physics2D& physics = Physics2D::Of(engine::AddFrameSystems(eng));
};

TEST_F(NavFromCollidersTest, GathersEveryShapeOnTheMaskAndNothingElse) {
    // Creation order matters: the checks below index the obstacles as wall 0, rock 1, ledge 2 and
    // turned box 3.
    Place("Wall", {0, 0}, "Obstacle")->AddComponent<engine::BoxCollider2D>()->SetSize({2, 12});
    Place("Rock", {5, 5}, "Obstacle")->AddComponent<engine::CircleCollider2D>()->SetRadius(1.5f);
    Place("Ledge", {-5, 5}, "Obstacle")->AddComponent<engine::EdgeCollider2D>()->SetPoints({{0, 0}, {3, 0}});
    auto* turned = Place("Turned", {-5, -5}, "Obstacle", 90)->AddComponent<engine::BoxCollider2D>();
    turned->SetSize({4, 1});
    // On the masked layer, so the trigger flag is what keeps this one out.
    auto* sensor = Place("Sensor", {5, -5}, "Obstacle")->AddComponent<engine::CircleCollider2D>();
    sensor->SetIsTrigger(true);
    // The opposite case: not made a trigger, but on a layer outside the mask.
    Place("Orb", {6, -6}, "Pickup")->AddComponent<engine::CircleCollider2D>();

    engine::NavBuildInput settings;
    settings.agentRadius = 0.4f;
    const engine::NavBuildInput in =
        engine::NavInputFromColliders(eng, {-10, -10, 20, 20}, Obstacles(), settings);

    EXPECT_EQ(in.bounds, (engine::Rect{-10, -10, 20, 20}));
    EXPECT_EQ(in.agentRadius, 0.4f) << "the caller's settings are kept";
    ASSERT_EQ(in.obstacles.size(), 4u) << "the trigger and the pickup do not block";

    EXPECT_EQ(in.obstacles[0].shape, NavObstacle::Shape::Polygon);
    // A 2 x 12 box centred on the origin has corners at (+-1, +-6). Taking absolute values checks
    // them without relying on their order.
    for (Vec2 p : in.obstacles[0].points) {
        EXPECT_NEAR(std::fabs(p.x), 1, 1e-4f);
        EXPECT_NEAR(std::fabs(p.y), 6, 1e-4f);
    }
    EXPECT_EQ(in.obstacles[1].shape, NavObstacle::Shape::Circle);
    EXPECT_NEAR(in.obstacles[1].center.x, 5, 1e-4f);
    EXPECT_NEAR(in.obstacles[1].radius, 1.5f, 1e-4f);
    EXPECT_EQ(in.obstacles[2].points.size(), 4u) << "an edge becomes a thin quad";
    // Adding 5 moves the centre (-5, -5) to the origin, leaving corners at (+-0.5, +-2).
    for (Vec2 p : in.obstacles[3].points) { // the turned box stands upright: 1 wide, 4 tall
        EXPECT_NEAR(std::fabs(p.x + 5), 0.5f, 1e-4f);
        EXPECT_NEAR(std::fabs(p.y + 5), 2, 1e-4f);
    }
}

TEST_F(NavFromCollidersTest, AnAgentGoesRoundTheColliderItWasBuiltFrom) {
    // Sized from the shared wall constants, 2 x 12 at the origin, so InsideWall describes this
    // same collider.
    Place("Wall", {0, 0}, "Obstacle")
        ->AddComponent<engine::BoxCollider2D>()
        ->SetSize({2 * Orb::test::kWallHalfWidth, 2 * Orb::test::kWallHalfLength});
    engine::NavBuildInput settings;
    settings.cellSize = 0.1f;
    auto& nav = engine::NavMesh::Of(eng);
    ASSERT_TRUE(nav.Build("Colliders",
                          engine::NavInputFromColliders(eng, {-10, -10, 20, 20}, Obstacles(), settings)));

    engine::NavMeshHit hit;
    ASSERT_TRUE(nav.SamplePosition({0.2f, 0, 0}, hit, 5));
    EXPECT_FALSE(Orb::test::InsideWall(hit.position.XY())) << "a point inside the wall snaps out of it";

    GameObject* bot = eng.CreateObject("Bot");
    bot->transform().SetPosition({-5, 0, 0});
    auto* agent = bot->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(5);
    agent->SetDestination({5, 0, 0});
    // 600 ticks of 1/60 s are ten seconds. The way round the wall is roughly 16 units, a little
    // over three seconds at speed 5, so there is ample time to arrive.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        eng.Tick(1 / 60.f);
        ASSERT_FALSE(Orb::test::InsideWall(bot->transform().Position().XY())) << "frame " << frame;
    }
    EXPECT_LT(Vec2::Distance(bot->transform().Position().XY(), {5, 0}), 0.3f);
}

} // namespace
