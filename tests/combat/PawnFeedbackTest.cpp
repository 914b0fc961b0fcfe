// What a fighter shows and senses: the level-up and death effects from the pool, the move arrow,
// the experience punch, the animator's moving flag, pickups entering its trigger and pushes.

#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/MoveAimArrows.h"
#include "combat/modes/PickupItem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "services/PoolObject.h"
#include "tests/combat/FighterArena.h"
#include "ui/Follower.h"

#include <gtest/gtest.h>

namespace {

using Orb::CombatPawn;

// These tests spawn fighters in the arena fixture, drive them by direct calls on the controller,
// pawn or movement component, step the world, and read the visible result back. Pooled effects are
// looked up by tag after the call that should have produced them. Pickups and pushes go through
// the pawn's trigger and its movement component. Where a visual loads late, the test waits for it
// first, because the checks that follow dereference it.
class PawnFeedbackTest : public Orb::test::FighterArena {
protected:
    // The active pooled objects of a tag.
    std::vector<engine::GameObject*> Taken(const std::string& Tag) {
        std::vector<engine::GameObject*> Out;
        for (Lumo::PoolObject* P : eng().ObjectsOfType<Lumo::PoolObject>()) {
            if (P->PoolTag == Tag) {
                Out.push_back(&P->gameObject());
            }
        }
        return Out;
    }
};

TEST_F(PawnFeedbackTest, ALevelUpPlaysItsEffectOnThePlayerAndItFollows) {
    Orb::PlayerController& Player = SpawnPlayer("WOLF_1", {1, 1, 0});
    // AddXP returns the levels gained. 3 points stay under the 10 of the first level, so nothing
    // plays; 10 more make 13 and cross it once.
    EXPECT_EQ(Player.AddXP(3, {}), 0);
    EXPECT_TRUE(Taken("VFX_LvlUp").empty());
    EXPECT_EQ(Player.AddXP(10, {}), 1);
    const auto Effects = Taken("VFX_LvlUp");
    ASSERT_EQ(Effects.size(), 1u);
    // The pawn moves after the effect was taken, so equal positions prove that the effect follows
    // and was not merely placed there.
    Player.Pawn->transform().SetPosition({2, 3, 0});
    Step();
    EXPECT_EQ(Effects[0]->transform().Position(), Player.Pawn->transform().Position());
}

TEST_F(PawnFeedbackTest, DeathPlaysItsPuffBelowThePawnAtItsScale) {
    Orb::AIController& Bot = SpawnBot(1, "WOLF_1", {1, 2, 0});
    Bot.SetLevel(10, 10);
    const engine::Vec3 Scale = Bot.Pawn->transform().LocalScale();
    // A scale above 1 is needed for the checks below to mean anything: at exactly 1, a depth of -2
    // would look the same with or without scaling.
    ASSERT_GT(Scale.x, 1.f);
    Kill(*Bot.Pawn, 0);
    Bot.HandlePawnDeath();
    const auto Puffs = Taken("VFX_CHDeath");
    ASSERT_EQ(Puffs.size(), 1u);
    // The offset in z grows with the pawn: a scale of 1.5 would put the puff at z = -3.
    EXPECT_EQ(Puffs[0]->transform().Position(), (engine::Vec3{1, 2, -2 * Scale.x}));
    EXPECT_EQ(Puffs[0]->transform().LocalScale(), Scale);
}

TEST_F(PawnFeedbackTest, TheMoveArrowShowsWhileWalkingAndTheAnimatorKnows) {
    Orb::PlayerController& Player = SpawnPlayer();
    CombatPawn& Pawn = *Player.Pawn;
    ASSERT_TRUE(world().StepUntil([&] { return static_cast<bool>(Pawn.MyVisual->BaseAnimController); }, 1.0));
    // An inactive player takes no input, so the controller does not compete with the directions
    // given to Move by hand.
    Player.bActive = false;
    EXPECT_TRUE(Pawn.Arrows->gameObject().ActiveSelf()); // the player's
    Step();
    EXPECT_FALSE(Pawn.Arrows->MoveArrow->ActiveSelf());
    Pawn.MoveComp->Move({0, 1});
    Step(2);
    EXPECT_TRUE(Pawn.Arrows->MoveArrow->ActiveSelf());
    EXPECT_TRUE(Pawn.MyVisual->BaseAnimController->GetBool("bMoving"));
    // An empty vector is the zero direction, which means stop.
    Pawn.MoveComp->Move({});
    Step(2);
    EXPECT_FALSE(Pawn.Arrows->MoveArrow->ActiveSelf());
    EXPECT_FALSE(Pawn.MyVisual->BaseAnimController->GetBool("bMoving"));

    // A bot's arrows are hidden.
    EXPECT_FALSE(SpawnBot(1).Pawn->Arrows->gameObject().ActiveSelf());
}

TEST_F(PawnFeedbackTest, ExperiencePunchesTheVisualAndSettlesBack) {
    Orb::AIController& Bot = SpawnBot(1);
    Orb::CombatPawnVisual& Visual = *Bot.Pawn->MyVisual;
    ASSERT_TRUE(world().StepUntil([&] { return static_cast<bool>(Visual.Base); }, 1.0));
    const engine::Vec3 Rest = Visual.transform().LocalScale();
    // One point stays below the first level's 10, so a level-up cannot be what changes the scale.
    Bot.AddXP(1, {});
    // Samples the punch at 0.3 of its length; the second wait brings the total to 1.3 lengths,
    // past its end, where the scale must match the rest value exactly.
    StepSeconds(Visual.XPAnimDuration * 0.3);
    EXPECT_NE(Visual.transform().LocalScale(), Rest);
    StepSeconds(Visual.XPAnimDuration);
    EXPECT_EQ(Visual.transform().LocalScale(), Rest);
}

// Counts the calls and accepts the item without any effect, so the test sees only how often the
// trigger offers it.
class CountingPickup : public Orb::PickupItem {
public:
    int Picked = 0;
    bool Pickup(engine::Ref<CombatPawn> /*Pawn*/) override {
        ++Picked;
        return true;
    }
};

TEST_F(PawnFeedbackTest, APickupEnteringTheTriggerIsPickedOnce) {
    Orb::AIController& Bot = SpawnBot(1, "WOLF_1", {0, 0, 0});
    int Left = 0;
    // Counts departures only: an entry (bIn true) adds 0, an exit adds 1.
    engine::Connection C = Bot.Pawn->EventOnPickupTrigger.Add(
        [&](engine::Ref<Orb::PickupItem>, bool bIn) { Left += bIn ? 0 : 1; });
    engine::GameObject* Orb = engine::GameObject::Create("Orb");
    Orb->layer = engine::Physics2D::Of(eng()).layers().NameToLayer("Pickup");
    Orb->transform().SetPosition({5, 0, 0});
    Orb->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    auto* Item = Orb->AddComponent<CountingPickup>();
    Step(2);
    EXPECT_EQ(Item->Picked, 0);
    // From 5 units away the item jumps to 0.3, inside the trigger, and later to 8, outside again.
    // Staying inside for several steps must not pick it a second time.
    Orb->transform().SetPosition({0.3f, 0, 0});
    Step(3);
    EXPECT_EQ(Item->Picked, 1);
    Orb->transform().SetPosition({8, 0, 0});
    Step(3);
    EXPECT_EQ(Item->Picked, 1);
    EXPECT_EQ(Left, 1);
}

TEST_F(PawnFeedbackTest, ApplyImpulsePushesTheOtherAwayAtTheTemplatesSpeed) {
    Orb::AIController& A = SpawnBot(1, "WOLF_1", {0, 0, 0});
    // B stands one unit straight above A, so the push from A to B must point along (0, 1).
    Orb::AIController& B = SpawnBot(2, "WOLF_1", {0, 1, 0});
    A.Pawn->ApplyImpulse(*B.Pawn->ColliderTrigger);
    const Orb::CombatMovement2D& Pushed = *B.Pawn->MoveComp;
    EXPECT_NEAR(Pushed.ImpulseDirection.y, 1.f, 1e-5);
    // The speed and duration written to B's movement are computed from A, the pusher.
    EXPECT_FLOAT_EQ(Pushed.ImpulseSpeed, A.Pawn->MoveComp->Speed * A.Pawn->ImpulseSpeedMF);
    EXPECT_FLOAT_EQ(Pushed.ImpulseRemainedTime, A.Pawn->ImpulseTime);
}

} // namespace
