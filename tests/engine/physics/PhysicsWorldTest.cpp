// Queries, the fixed step, continuous collision, determinism and bad input.

#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// Has no Rigidbody2D, so it is static. The size is the full extent: width 1 at x = 3 covers 2.5 to
// 3.5. The layer number is looked up through the engine's Physics2D, so callers add the frame
// systems first.
GameObject* Box(Engine& eng, const char* name, Vec2 at, Vec2 size, const char* layer = "Obstacle",
                bool trigger = false) {
    GameObject* g = eng.CreateObject(name);
    g->layer = Physics2D::Of(eng).layers().NameToLayer(layer);
    g->transform().SetPosition(Vec3(at));
    auto* b = g->AddComponent<BoxCollider2D>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    return g;
}

// Leaves the object on the layer it was created with; tests that need another one assign it
// afterwards. With body false the circle is static.
GameObject* Ball(Engine& eng, const char* name, Vec2 at, float radius, bool body = true) {
    GameObject* g = eng.CreateObject(name);
    g->transform().SetPosition(Vec3(at));
    if (body) {
        g->AddComponent<Rigidbody2D>();
    }
    g->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return g;
}

TEST(PhysicsQueries, RaycastHitsInDistanceOrderWithFaceNormals) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    // Far is created before Near, so a result in creation order would fail the checks below.
    Box(eng, "Far", {6, 0}, {1, 1});
    Box(eng, "Near", {3, 0}, {1, 1});
    Box(eng, "Sensor", {4.5f, 0}, {1, 1}, "Default", true);

    auto hits = physics.RaycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().Name(), "Near");
    EXPECT_EQ(hits[1].collider->gameObject().Name(), "Sensor");
    EXPECT_EQ(hits[2].collider->gameObject().Name(), "Far");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4);
    // The fraction is the distance over the length of the ray: 2.5 / 10.
    EXPECT_NEAR(hits[0].fraction, 0.25f, 1e-5);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-5);

    uint32_t obstacles = physics.layers().GetMask({"Obstacle"});
    // The mask drops Sensor because it is on Default. The next query also returns two hits, but
    // there Sensor is left out for being a trigger.
    EXPECT_EQ(physics.RaycastAll({0, 0}, {1, 0}, 10, obstacles).size(), 2u);
    EXPECT_EQ(physics.RaycastAll({0, 0}, {1, 0}, 10, kAllLayers, QueryTriggers::Ignore).size(), 2u);
    // Near's face is at 2.5, half a unit beyond the end of this ray.
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 2).collider, nullptr); // too short
    RaycastHit2D back = physics.Raycast({10, 0}, {-1, 0});
    ASSERT_TRUE(back);
    EXPECT_EQ(back.collider->gameObject().Name(), "Far");
    EXPECT_NEAR(back.normal.x, 1, 1e-5);
    // A direction of any length counts as its unit vector; a zero one hits nothing.
    EXPECT_NEAR(physics.Raycast({0, 0}, {50, 0}).distance, 2.5f, 1e-4);
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}));
}

TEST(PhysicsQueries, EqualDistancesAreOrderedByCreation) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    Box(eng, "First", {3, 0}, {1, 1});
    Box(eng, "Second", {3, 0}, {1, 1});
    // The two boxes coincide, so distance cannot order them. Repeating the query shows that the
    // order does not change from call to call.
    for (int i = 0; i < 3; ++i) {
        auto hits = physics.RaycastAll({0, 0}, {1, 0}, 10);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].collider->gameObject().Name(), "First");
    }
}

TEST(PhysicsQueries, EdgeChainsAreSolidFromBothSides) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    GameObject* wall = eng.CreateObject("Walls");
    // The last argument closes the chain from the last point to the first, which adds the left
    // side at x = -5.
    wall->AddComponent<EdgeCollider2D>()->SetPoints({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, true);
    EXPECT_NEAR(physics.Raycast({0, 0}, {1, 0}).distance, 5, 1e-4);
    EXPECT_NEAR(physics.Raycast({0, 0}, {-1, 0}).distance, 5, 1e-4); // the closing segment
    // From outside, the same segment at x = 5 is hit after 3 units and its normal points back
    // toward the start of the ray.
    RaycastHit2D outside = physics.Raycast({8, 0}, {-1, 0});
    EXPECT_NEAR(outside.distance, 3, 1e-4);
    EXPECT_NEAR(outside.normal.x, 1, 1e-4);
}

TEST(PhysicsQueries, CircleCastStopsWhereTheCircleTouches) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    Box(eng, "Wall", {5, 0}, {1, 4});
    // The wall's face is at 4.5, so a circle of radius 0.5 stops with its centre at 4. The
    // distance and centroid describe the centre, while the point lies on the wall.
    RaycastHit2D hit = physics.CircleCast({0, 0}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.centroid.x, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
    // Only the axis of the normal is checked here; either sign passes.
    EXPECT_NEAR(std::fabs(hit.normal.x), 1, 1e-3);
    // Starting inside: a hit at distance 0.
    RaycastHit2D inside = physics.CircleCast({5, 0}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.distance, 0);
    EXPECT_FALSE(physics.CircleCast({0, 0}, 0.5f, {0, 1}, 10));
}

TEST(PhysicsQueries, OverlapsReturnCollidersInCreationOrder) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    // B is created before A, so creation order and name order differ.
    Box(eng, "B", {1, 0}, {1, 1});
    Ball(eng, "A", {-1, 0}, 0.5f, false);
    Box(eng, "Sensor", {0, 1}, {1, 1}, "Pickup", true);
    Box(eng, "Away", {10, 0}, {1, 1});

    // B and Sensor each begin 0.5 from the centre, and A is 1 away against a combined radius of
    // 1.25. Away is far out of reach.
    auto all = physics.OverlapCircleAll({0, 0}, 0.75f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->gameObject().Name(), "B");
    EXPECT_EQ(all[1]->gameObject().Name(), "A");
    EXPECT_EQ(all[2]->gameObject().Name(), "Sensor");
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 0.75f, kAllLayers, QueryTriggers::Ignore).size(), 2u);
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 0.75f, physics.layers().GetMask({"Pickup"}))->gameObject().Name(),
              "Sensor");
    EXPECT_EQ(physics.OverlapCircle({0, -5}, 1), nullptr);
    // B covers x from 0.5 to 1.5 and y from -0.5 to 0.5, so this point is inside it.
    EXPECT_EQ(physics.OverlapPoint({1.2f, 0.1f})->gameObject().Name(), "B");
    EXPECT_EQ(physics.OverlapPoint({0, 3}), nullptr);
    EXPECT_EQ(physics.OverlapPointAll({-1, 0}).size(), 1u);
}

TEST(PhysicsQueries, QueriesSeeMovedStaticCollidersAfterSync) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    GameObject* orb = Ball(eng, "Orb", {0, 0}, 0.5f, false);
    orb->transform().SetPosition({5, 0, 0});
    // Setting the transform does not move the shape. Until a step or SyncTransforms, queries still
    // find the collider at its old place.
    EXPECT_NE(physics.OverlapPoint({0, 0}), nullptr); // not synced yet
    physics.SyncTransforms();
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(physics.OverlapPoint({5, 0}), nullptr);
}

// A query whose mask picks out a few colliders among many walks a tree of its layers only: it must see
// every way a collider moves, changes layer or goes, exactly as a query over the whole world does.
TEST(PhysicsQueries, SmallMaskQueriesFollowEveryChangeOfTheirColliders) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    for (int i = 0; i < 40; ++i) { // the crowd the small mask skips
        // Integer division fills a grid of five rows of eight, x from -4 to 3 and y from -2 to 2,
        // so the 40 crowd balls far outnumber the two colliders on Health.
        Ball(eng, "Crowd", {float(i % 8) - 4, float(i / 8) - 2}, 0.3f)->layer =
            physics.layers().NameToLayer("Movable");
    }
    const int health = physics.layers().NameToLayer("Health");
    const uint32_t mask = physics.layers().GetMask({"Health"});
    GameObject* fighter = Ball(eng, "Fighter", {0, 10}, 0.5f);
    fighter->layer = health;
    GameObject* post = Box(eng, "Post", {0, -10}, {1, 1}, "Health");
    // The layers were assigned after the colliders existed, so one step runs before the first
    // query.
    eng.Tick(eng.time().fixedDeltaTime);

    // The same answer as the whole world's, filtered to the layer.
    const auto found = [&](Vec2 at, float radius) {
        std::vector<std::string> names;
        for (Collider2D* c : physics.OverlapCircleAll(at, radius, mask)) {
            names.push_back(c->gameObject().Name());
        }
        // The reference answer: ask with no mask, then keep what is on the layer. It reads the
        // object's own layer field, so a layer change needs a step before the two answers can be
        // compared.
        std::vector<std::string> whole;
        for (Collider2D* c : physics.OverlapCircleAll(at, radius)) {
            if (c->gameObject().layer == health) {
                whole.push_back(c->gameObject().Name());
            }
        }
        // Compares order as well as content, so the masked query must also keep creation order. A
        // mismatch is reported with the place and the test goes on.
        EXPECT_EQ(names, whole) << "at " << at.x << "," << at.y;
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(found({0, 10}, 0.2f), Names{"Fighter"});
    EXPECT_EQ(found({0, -10}, 0.2f), Names{"Post"});
    // Wide enough to reach both, with the crowd between them left out.
    EXPECT_EQ(found({0, 0}, 20), (Names{"Fighter", "Post"}));

    fighter->transform().SetPosition({6, 10, 0}); // by its transform: seen after the step
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_EQ(found({0, 10}, 0.2f), Names{});
    EXPECT_EQ(found({6, 10}, 0.2f), Names{"Fighter"});

    fighter->GetComponent<Rigidbody2D>()->SetPosition({-6, 10}); // a teleport: seen at once
    EXPECT_EQ(found({-6, 10}, 0.2f), Names{"Fighter"});
    fighter->GetComponent<Rigidbody2D>()->SetVelocity({60, 0}); // moved by the step itself
    eng.Tick(eng.time().fixedDeltaTime);
    // 60 units a second is 1 unit in a step, from -6 to -5. The query below uses the position the
    // body reports.
    const Vec2 now = fighter->GetComponent<Rigidbody2D>()->position();
    EXPECT_NEAR(now.x, -5, 1e-3);
    EXPECT_EQ(found(now, 0.2f), Names{"Fighter"});
    EXPECT_EQ(found({-6, 10}, 0.2f), Names{});

    // A collider without a body, still for many frames and then moved once.
    for (int i = 0; i < 30; ++i) {
        eng.Tick(eng.time().fixedDeltaTime);
    }
    post->transform().SetPosition({10, -10, 0});
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_EQ(found({0, -10}, 0.2f), Names{});
    EXPECT_EQ(found({10, -10}, 0.2f), Names{"Post"});
    // The post's face is at 9.5, so a circle of radius 0.25 touches after 9.25 units.
    RaycastHit2D cast = physics.CircleCast({0, -10}, 0.25f, {1, 0}, 20, mask);
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast.collider->gameObject().Name(), "Post");
    EXPECT_NEAR(cast.distance, 9.25f, 0.02f);
    EXPECT_EQ(physics.OverlapPoint({10, -10}, mask)->gameObject().Name(), "Post");

    // Off the layer, onto another one, and back.
    post->layer = physics.layers().NameToLayer("Obstacle");
    // A changed layer is picked up by the step, so both the old and the new mask are asked only
    // after it.
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_EQ(found({10, -10}, 0.2f), Names{});
    EXPECT_EQ(physics.OverlapPoint({10, -10}, physics.layers().GetMask({"Obstacle"}))->gameObject().Name(),
              "Post");
    post->layer = health;
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_EQ(found({10, -10}, 0.2f), Names{"Post"});

    // Grown, disabled, destroyed.
    post->transform().SetLocalScale({4, 4, 1});
    eng.Tick(eng.time().fixedDeltaTime);
    // At scale 4 the box covers x from 8 to 12. Before, it ended at 10.5, so this point is found
    // only if the shape was rebuilt.
    EXPECT_EQ(found({11.8f, -10}, 0.1f), Names{"Post"});
    post->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // No step between: enabling and disabling show in queries at once, unlike a moved transform or
    // a changed layer.
    EXPECT_EQ(found({10, -10}, 0.2f), Names{});
    post->GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_EQ(found({10, -10}, 0.2f), Names{"Post"});
    GameObject::Destroy(fighter);
    // A step runs before the query so that the destroyed fighter is out of the results.
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_EQ(found({0, 0}, 30), Names{"Post"});
}

// The step reads only the transforms that changed since it last matched them to their bodies; one
// moved once after a long still spell, or only through a parent, must still carry its body along.
TEST(PhysicsQueries, BodiesFollowATransformMovedOnceAfterManyStillFrames) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    GameObject* ball = Ball(eng, "Ball", {0, 0}, 0.5f);
    GameObject* holder = eng.CreateObject("Holder");
    GameObject* post = Box(eng, "Post", {0, 5}, {1, 1});
    post->transform().SetParent(holder);
    GameObject* sized = Box(eng, "Sized", {0, -5}, {1, 1});
    // A long still spell first, so that the transforms have gone unchanged for many steps before
    // the single move.
    for (int i = 0; i < 60; ++i) {
        eng.Tick(eng.time().fixedDeltaTime);
    }
    // Three different ways for a shape to change in the same frame: its own position, its parent's
    // position and its scale.
    ball->transform().SetPosition({3, 0, 0});
    holder->transform().SetPosition({-3, 0, 0}); // the post moves through its parent only
    sized->transform().SetLocalScale({3, 3, 1});
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().x, 3, 1e-4);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({3, 0})->gameObject().Name(), "Ball");
    EXPECT_EQ(physics.OverlapPoint({-3, 5})->gameObject().Name(), "Post");
    EXPECT_EQ(physics.OverlapPoint({0, 5}), nullptr);
    // Sized now covers x from -1.5 to 1.5. At its old width it ended at 0.5, so this point depends
    // on the new scale.
    EXPECT_EQ(physics.OverlapPoint({1.2f, -5})->gameObject().Name(), "Sized");

    // Moved, read by the game, and moved back before the step: the body stays where it is.
    for (int i = 0; i < 10; ++i) {
        eng.Tick(eng.time().fixedDeltaTime);
    }
    ball->transform().SetPosition({8, 0, 0});
    // The read in the middle must give the new value at once, and must not leave anything behind
    // that stops the second move from being noticed.
    EXPECT_EQ(ball->transform().Position().x, 8);
    ball->transform().SetPosition({3, 0, 0});
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().x, 3, 1e-4);
    // A teleport by the body, then a move by the transform a while later.
    ball->GetComponent<Rigidbody2D>()->SetPosition({0, -10});
    for (int i = 0; i < 10; ++i) {
        eng.Tick(eng.time().fixedDeltaTime);
    }
    // The transform has followed the body's teleport, so the move below starts from a settled
    // state and must win over the body's own position.
    EXPECT_NEAR(ball->transform().Position().y, -10, 1e-4);
    ball->transform().SetPosition({0, 10, 0});
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().y, 10, 1e-4);
}

TEST(PhysicsQueries, ColliderScaleFollowsTheTransform) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    GameObject* pawn = Ball(eng, "Pawn", {5, 0}, 0.5f);
    // Asked before any tick: a new collider can be queried straight away. Its near side is at 5 -
    // 0.5 = 4.5, and doubling the scale brings it to 4.
    EXPECT_NEAR(physics.Raycast({0, 0}, {1, 0}).distance, 4.5f, 1e-4);
    pawn->transform().SetLocalScale({2, 2, 1});
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_NEAR(physics.Raycast({0, 0}, {1, 0}).distance, 4.0f, 1e-4);
    Rect b = pawn->GetComponent<CircleCollider2D>()->bounds();
    // Radius 0.5 at scale 2 is 1, so the bounds are 2 wide.
    EXPECT_NEAR(b.width, 2, 1e-4);
    pawn->transform().SetLocalScale({0, 0, 1}); // shrunk to nothing: still a valid, tiny shape
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_LT(pawn->GetComponent<CircleCollider2D>()->bounds().width, 0.02f);
}

// ---- the step ------------------------------------------------------------------------------------

TEST(PhysicsStep, StepsAtTheFixedRateThroughTheCappedAccumulator) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    EXPECT_FLOAT_EQ(eng.time().fixedDeltaTime, 1.f / 60.f);
    GameObject* ball = Ball(eng, "Ball", {0, 0}, 0.5f);
    // 6 units a second is 0.1 a step, so the position below counts the steps: 0.1 after one, 0.4
    // after four.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});

    // Half a fixed step only fills the accumulator. No step runs and the transform stays where it
    // was.
    eng.Tick(1.f / 120.f);
    EXPECT_EQ(physics.stepCount(), 0u);
    EXPECT_EQ(ball->transform().Position().x, 0);
    // The second half completes a step; the tiny extra keeps rounding from leaving the sum just
    // short of it.
    eng.Tick(1.f / 120.f + 1e-5f);
    EXPECT_EQ(physics.stepCount(), 1u);
    EXPECT_NEAR(ball->transform().Position().x, 0.1f, 1e-5);
    // 0.05 seconds are three steps of 1/60, taking the count from 1 to 4.
    eng.Tick(0.05f);
    EXPECT_EQ(physics.stepCount(), 4u);
    EXPECT_NEAR(ball->transform().Position().x, 0.4f, 1e-5);
    eng.Tick(eng.time().maximumDeltaTime);
    EXPECT_EQ(physics.stepCount(), 9u); // a stall runs at most five steps, and drops the rest
    // Another half step must not complete one. If the stalled time had been kept, the count would
    // go past 9 here.
    eng.Tick(1.f / 120.f);
    EXPECT_EQ(physics.stepCount(), 9u);
}

TEST(PhysicsStep, MovePositionArrivesInOneStepAndStopsAtWalls) {
    Engine eng;
    engine::AddFrameSystems(eng);
    Box(eng, "Wall", {3, 0}, {1, 4});
    GameObject* pawn = Ball(eng, "Pawn", {0, 0}, 0.5f);
    auto* body = pawn->GetComponent<Rigidbody2D>();
    // The whole distance is covered in one step, whatever its length, and the velocity is back to
    // zero afterwards.
    body->MovePosition({1, 0});
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_NEAR(pawn->transform().Position().x, 1, 1e-4);
    EXPECT_NEAR(body->velocity().x, 0, 1e-5); // the move does not keep the body going
    // The target lies beyond the wall. Its face is at 2.5, so the ball has to stop with its centre
    // near 2; the limit of 2.05 leaves room for contact tolerance.
    body->MovePosition({4, 0});
    eng.Tick(eng.time().fixedDeltaTime);
    EXPECT_LT(pawn->transform().Position().x, 2.05f);
}

TEST(PhysicsStep, ConstraintsFreezeAxesAndRotation) {
    Engine eng;
    engine::AddFrameSystems(eng);
    GameObject* pawn = Ball(eng, "Pawn", {0, 0}, 0.5f);
    auto* body = pawn->GetComponent<Rigidbody2D>();
    body->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    // Velocity on both axes and a spin, so that the test shows what is frozen and also that x is
    // still free.
    body->SetVelocity({3, 3});
    body->SetAngularVelocity(90);
    eng.Run(30);
    EXPECT_GT(pawn->transform().Position().x, 1.f);
    // Exact zero, not near it: a frozen axis must not drift at all.
    EXPECT_EQ(pawn->transform().Position().y, 0);
    EXPECT_EQ(pawn->transform().WorldRotationZ(), 0);
}

TEST(PhysicsStep, AFastBulletDoesNotTunnelThroughAThinWall) {
    Engine eng;
    engine::AddFrameSystems(eng);
    GameObject* wall = eng.CreateObject("Wall");
    // A single segment has no thickness, which makes it the easiest thing to step over.
    wall->AddComponent<EdgeCollider2D>()->SetPoints({{5, -5}, {5, 5}});
    GameObject* bullet = Ball(eng, "Bullet", {0, 0}, 0.05f);
    auto* body = bullet->GetComponent<Rigidbody2D>();
    body->SetBullet(true);
    // The first step alone would go from 0 to 15, past the wall at 5, without ever overlapping it
    // at the end of a step.
    body->SetVelocity({900, 0}); // 15 units a step
    eng.Run(10);
    EXPECT_LT(bullet->transform().Position().x, 5.f);

    // Two moving bodies: the bullet flag keeps a projectile from passing a moving fighter.
    GameObject* fighter = Ball(eng, "Fighter", {20, 10}, 0.3f);
    GameObject* shot = Ball(eng, "Shot", {10, 10}, 0.05f);
    shot->GetComponent<Rigidbody2D>()->SetBullet(true);
    // 20 units a step: from 10 it would land at 30, beyond the fighter at 20. Both are at y = 10,
    // above the wall, which ends at 5.
    shot->GetComponent<Rigidbody2D>()->SetVelocity({1200, 0});
    eng.Run(5);
    // Compared with the fighter's current place and not with 20, since the fighter has a body and
    // can be pushed.
    EXPECT_LT(shot->transform().Position().x, fighter->transform().Position().x);
}

// Runs a crowd of bouncing balls and returns a hash of the physics state. Each random value comes
// from the engine's own generator, so the seed decides the whole setup and the order of the draws
// is part of the result.
double StateHashAfterBattle(uint64_t seed) {
    Engine eng(EngineConfig{.seed = seed});
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    GameObject* walls = eng.CreateObject("Walls");
    walls->AddComponent<EdgeCollider2D>()->SetPoints({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, true);
    for (int i = 0; i < 40; ++i) {
        // Braces evaluate from left to right, so x is drawn before y with every compiler. The
        // range of 9 keeps balls of radius up to 0.6 inside the walls at 10.
        Vec2 at{eng.random().Range(-9.f, 9.f), eng.random().Range(-9.f, 9.f)};
        GameObject* g = Ball(eng, "Ball", at, eng.random().Range(0.2f, 0.6f));
        g->GetComponent<Rigidbody2D>()->SetVelocity(eng.random().InsideUnitCircle() * 8.f);
        g->GetComponent<CircleCollider2D>()->SetBounciness(0.8f);
    }
    eng.Run(240);
    StateHasher h;
    physics.HashState(h);
    return static_cast<double>(h.Value());
}

TEST(PhysicsStep, TheSameSeedGivesTheSameStateHash) {
    EXPECT_EQ(StateHashAfterBattle(7), StateHashAfterBattle(7));
    // Guards against a hash that ignores the state: another seed must give another value.
    EXPECT_NE(StateHashAfterBattle(7), StateHashAfterBattle(8));
}

// ---- bad input -----------------------------------------------------------------------------------

TEST(PhysicsBadInput, BadSizesAndShapesAreLoggedAndReplaced) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    // Has to exist before the bad calls, because the checks below read what was logged while it
    // was listening.
    LogCapture log;
    GameObject* g = eng.CreateObject("Bad");
    auto* circle = g->AddComponent<CircleCollider2D>();
    circle->SetRadius(-1);
    EXPECT_EQ(circle->radius(), 0.5f);
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize({0, 2});
    EXPECT_EQ(box->size(), (Vec2{1, 1}));
    auto* poly = g->AddComponent<PolygonCollider2D>();
    // Two points are too few, so the collider ends up with a four-point shape instead.
    poly->SetPoints({{0, 0}, {1, 0}});
    EXPECT_EQ(poly->points().size(), 4u);
    // Three points on one line enclose nothing. This logs the same message as too few points,
    // hence the count of 2 below.
    poly->SetPoints({{0, 0}, {1, 1}, {2, 2}}); // no area
    EXPECT_EQ(poly->points().size(), 4u);
    auto* edge = g->AddComponent<EdgeCollider2D>();
    // Two equal points count as one distinct point, so no segment is left. Unlike the polygon, the
    // edge gets no replacement and stays empty.
    edge->SetPoints({{1, 1}, {1, 1}});
    EXPECT_TRUE(edge->points().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CircleCollider2D radius must be positive"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BoxCollider2D size must be positive"));
    EXPECT_EQ(log.Count(LogLevel::Error, "PolygonCollider2D needs at least 3 points"), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "EdgeCollider2D needs at least 2 distinct points"));
    // Steps with all four colliders on one object, the empty edge included, to show that what
    // replaced the bad input still simulates and can be queried.
    eng.Run(3);
    EXPECT_NE(physics.OverlapPoint({0.2f, 0.2f}), nullptr);
}

TEST(PhysicsBadInput, LargeAndConcavePolygonsAreSplitIntoPiecesBox2DAccepts) {
    Engine eng;
    auto& physics = Physics2D::Of(engine::AddFrameSystems(eng));
    GameObject* round = eng.CreateObject("Round");
    std::vector<Vec2> ring;
    // Twenty corners 18 degrees apart, more than the eight Box2D allows in one polygon by default.
    // The tenth step round lies at (-2, 0), so the ray from -5 travels 3.
    for (int i = 0; i < 20; ++i) {
        float a = float(i) * 2.f * 3.14159265f / 20.f;
        ring.push_back({2 * std::cos(a), 2 * std::sin(a)});
    }
    round->AddComponent<PolygonCollider2D>()->SetPoints(ring);
    EXPECT_NEAR(physics.Raycast({-5, 0}, {1, 0}).distance, 3, 0.01f);

    GameObject* ell = eng.CreateObject("L");
    ell->transform().SetPosition({10, 0, 0});
    // An L: the notch at the top right is empty.
    ell->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // In the shape's own coordinates the three points are (0.5, 1.5) in the upright, (1.5, 0.5) in
    // the foot and (1.5, 1.5) in the notch. The last must stay empty after the split.
    EXPECT_NE(physics.OverlapPoint({10.5f, 1.5f}), nullptr);
    EXPECT_NE(physics.OverlapPoint({11.5f, 0.5f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({11.5f, 1.5f}), nullptr);
}

TEST(PhysicsBadInput, UnknownLayerNamesAreLoggedOnceAndAddNothing) {
    Engine eng;
    engine::AddFrameSystems(eng);
    auto& layers = Physics2D::Of(eng).layers();
    LogCapture log;
    EXPECT_EQ(layers.NameToLayer("Lava"), -1);
    EXPECT_EQ(layers.NameToLayer("Lava"), -1);
    // The unknown name adds no bit, leaving only Pickup's. It is the third mention of Lava, and
    // the log still holds a single line.
    EXPECT_EQ(layers.GetMask({"Lava", "Pickup"}), 1u << 12);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unknown physics layer 'Lava'"), 1u);

    // An object on a layer number outside 0..31 is treated as Default.
    GameObject* g = Ball(eng, "Odd", {0, 0}, 0.5f, false);
    // A plain field, so the bad number is accepted here and dealt with by physics. The query below
    // finds the object with mask 1, which is bit 0 alone.
    g->layer = 40;
    // Two frames, so a message repeated on each step would break the count below.
    eng.Run(2);
    EXPECT_NE(Physics2D::Of(eng).OverlapPoint({0, 0}, 1u), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Physics layer 40 is outside 0..31"), 1u);
}

TEST(PhysicsBadInput, AMalformedLayerFileKeepsTheBuiltInTable) {
    // The file text, the expected result of Parse, and a fragment of the message. A single bad
    // entry is logged but does not make the load fail; only text without a usable "Layers" object
    // does.
    struct Case {
        const char* text;
        bool loads;
        const char* logged;
    };
    const Case cases[] = {
        {"not json", false, "not a JSON object"},
        {R"({"Layers": 3})", false, "no \"Layers\" object"},
        {R"({"Layers": {"Default": 0, "Wall": 40, "Pickup": 12}})", true, "needs a number in 0..31"},
        {R"({"Layers": {"Default": 0, "A": 3, "B": 3, "Pickup": 12}})", true, "is named twice"},
        {R"({"Layers": {"Default": 0, "Pickup": 12}, "IgnoredPairs": [["Pickup", "Lava"]]})", true,
         "names an unknown layer"},
    };
    for (const auto& c : cases) {
        // A new table for each case, so the first two show Pickup at 12 although nothing was
        // loaded from their text.
        PhysicsLayers layers;
        LogCapture log;
        EXPECT_EQ(layers.Parse(c.text, "Layers.json"), c.loads) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.text;
        EXPECT_EQ(layers.NameToLayer("Pickup"), 12) << c.text;
    }
    Orb::test::TempDir dir("orb-layers");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Check opens it.
    std::ofstream(dir.path() / "Layers.json") << R"({"Layers": {"Default": 0, "Wall": 99}})";
    auto problems = PhysicsLayers::Check(dir.path() / "Layers.json");
    // Default is accepted and only Wall, at 99, is outside 0..31. Asserted because the next line
    // reads the first entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'Wall' needs a number"), std::string::npos);
}

TEST(PhysicsBadInput, TheShippedLayerFileIsClean) {
    Engine eng;
    engine::AddFrameSystems(eng);
    EXPECT_TRUE(PhysicsLayers::Check(eng.contentDir() / "physics" / "Layers.json").empty());
    // Layer 12 is Pickup, so this holds the shipped table to pickups not meeting one another.
    EXPECT_FALSE(Physics2D::Of(eng).layers().Collides(12, 12));
}

} // namespace
