// Movement on the arena plane: walls are never crossed at any speed, box faces are slid along,
// corners stop, the body turns toward the walk and the look follows the tracked target.

#include "combat/actors/CombatMovement2D.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/combat/FighterArena.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Orb::CombatMovement2D;
using Orb::CombatPawn;

class CombatMovementTest : public Orb::test::FighterArena {
protected:
    CombatPawn& Walker(engine::Vec3 Pos = {}) {
        // A bot with its agent-free movement behaves as a player-moved body (no agent given).
        CombatPawn& Pawn = *SpawnPlayer("WOLF_1", Pos).Pawn;
        Pawn.Controller->bActive = false; // no input: the test steers it
        return Pawn;
    }
};

TEST_F(CombatMovementTest, AWalledRoomHoldsThePawnAtAnySpeedInAnyDirection) {
    // The room's inside is [-5, 5] on both axes; walls are 1 thick.
    Wall({0, 5.5f}, {12, 1});
    Wall({0, -5.5f}, {12, 1});
    Wall({5.5f, 0}, {1, 12});
    Wall({-5.5f, 0}, {1, 12});
    const engine::Vec2 Directions[] = {{1, 0}, {1, 0.01f}, {-1, -1}, {0.3f, 1}, {-1, 0.2f}, {0.001f, -1}};
    for (float Speed : {2.f, 30.f, 400.f, 5000.f}) {
        for (engine::Vec2 Dir : Directions) {
            SCOPED_TRACE(::testing::Message() << "speed " << Speed << " dir " << Dir.x << "," << Dir.y);
            CombatPawn& Pawn = Walker({0, 0, 0});
            Pawn.MoveComp->Speed = Speed;
            Pawn.MoveComp->Move(Dir);
            for (int i = 0; i < 90; ++i) {
                Step();
                const engine::Vec3 P = Pawn.transform().Position();
                ASSERT_TRUE(std::fabs(P.x) < 5.f && std::fabs(P.y) < 5.f)
                    << "frame " << i << " at " << P.x << "," << P.y;
            }
            Pawn.Controller->EndPlay();
            engine::GameObject::Destroy(&Pawn.gameObject());
        }
    }
}

TEST_F(CombatMovementTest, StraightIntoAFaceSlidesAlongItAtThreeQuartersSpeed) {
    Wall({2, 0}, {1, 40});
    CombatPawn& Pawn = Walker({1.4f, 0, 0});
    Pawn.MoveComp->Speed = 6;
    // Slightly upward, so the slide has a side to pick.
    Pawn.MoveComp->Move({1, 0.001f});
    const engine::Vec3 Before = Pawn.transform().Position();
    Step();
    const engine::Vec3 After = Pawn.transform().Position();
    const float StepLength = 6.f * Orb::test::TestWorld::kFrameSeconds;
    EXPECT_NEAR(After.x, Before.x, 1e-3); // no closer to the wall
    EXPECT_NEAR(std::fabs(After.y - Before.y), StepLength * 0.75f, 1e-3);
    EXPECT_EQ(After.z, Before.z);
}

TEST_F(CombatMovementTest, ARoundObstacleMetOffCentreStopsThePawnForTheFrame) {
    // Not a box: the hit point lies on no face.
    engine::GameObject* Rock = Wall({2, 0}, {1, 1});
    engine::Component::DestroyImmediate(Rock->GetComponent<engine::BoxCollider2D>());
    Rock->AddComponent<engine::CircleCollider2D>();
    engine::Physics2D::Of(eng()).SyncTransforms();
    CombatPawn& Pawn = Walker({1.4f, 0.2f, 0});
    Pawn.MoveComp->Move({1, 0});
    const engine::Vec3 Before = Pawn.transform().Position();
    Step();
    EXPECT_EQ(Pawn.transform().Position(), Before);
}

TEST_F(CombatMovementTest, TheBodyTurnsTowardTheWalkAndStopsAtOnceOnRelease) {
    CombatPawn& Pawn = Walker();
    CombatMovement2D& Move = *Pawn.MoveComp;
    Move.Move({-1, 0}); // a quarter turn counter-clockwise from up
    Step();
    EXPECT_TRUE(Move.Moving);
    const float Turned = Pawn.transform().WorldRotationZ();
    EXPECT_GT(Turned, 0.f);
    EXPECT_LT(Turned, 90.f);
    StepSeconds(1.0);
    EXPECT_NEAR(std::fmod(Pawn.transform().WorldRotationZ() + 360.f, 360.f), 90.f, 0.5f);
    const engine::Vec3 At = Pawn.transform().Position();
    Move.Move({});
    Step();
    EXPECT_FALSE(Move.Moving);
    EXPECT_EQ(Pawn.transform().Position(), At);
    // Standing, it looks where its body points.
    EXPECT_NEAR(Move.LookAtDir.x, -1.f, 1e-2);
}

TEST_F(CombatMovementTest, AnExpiredTrackIsDroppedAndTheLookFollowsTheWalk) {
    CombatPawn& Pawn = Walker();
    engine::GameObject* Target = engine::GameObject::Create("Target");
    Target->transform().SetPosition({0, 5, 0});
    CombatMovement2D& Move = *Pawn.MoveComp;
    Move.Track(engine::MakeRef(Target), 0.2f);
    Move.Move({1, 0});
    Step();
    EXPECT_TRUE(Move.HasTrackTarget());
    EXPECT_GT(Move.LookAtDir.y, 4.f);
    StepSeconds(0.3);
    EXPECT_FALSE(Move.HasTrackTarget());
    EXPECT_NEAR(Move.LookAtDir.x, 1.f, 1e-4);
    EXPECT_NEAR(Move.LookAtDir.y, 0.f, 1e-4);
}

TEST_F(CombatMovementTest, APushMovesThePawnItsFullLengthUnlessAWallIsInTheWay) {
    struct Case {
        float WallX;
        float MinX, MaxX;
    };
    // 35 units/s for 0.15 s is 5.25 units (a frame more when the time left is a hair above 0); a wall
    // face at 3.5 holds it before.
    for (const Case& C : {Case{20, 5.0f, 6.0f}, Case{4, 1.f, 3.5f}}) {
        SCOPED_TRACE(C.WallX);
        engine::GameObject* W = Wall({C.WallX, 0}, {1, 20});
        CombatPawn& Pawn = Walker({0, 0, 0});
        Pawn.MoveComp->Impulse({1, 0}, 35, 0.15f);
        StepSeconds(0.5);
        EXPECT_GE(Pawn.transform().Position().x, C.MinX);
        EXPECT_LE(Pawn.transform().Position().x, C.MaxX);
        EXPECT_LE(Pawn.MoveComp->ImpulseRemainedTime, 0.f);
        Pawn.Controller->EndPlay();
        engine::GameObject::DestroyImmediate(&Pawn.gameObject());
        engine::GameObject::DestroyImmediate(W);
    }
}

TEST_F(CombatMovementTest, ZeroAndTinyDirectionsStand) {
    CombatPawn& Pawn = Walker();
    for (engine::Vec2 Dir : {engine::Vec2{0, 0}, engine::Vec2{1e-6f, 0}}) {
        Pawn.MoveComp->Move(Dir);
        EXPECT_EQ(Pawn.MoveComp->CurrentMoveDir, engine::Vec2{});
    }
    Pawn.MoveComp->Move({3, 4});
    EXPECT_NEAR(Pawn.MoveComp->CurrentMoveDir.x, 0.6f, 1e-6);
    EXPECT_NEAR(Pawn.MoveComp->CurrentMoveDir.y, 0.8f, 1e-6);
}

} // namespace
