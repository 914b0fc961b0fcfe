// The revive offer in a real battle: the user's fighter, standing where it spawned (no input), falls
// early while the others are all up; when its death animation ends more than three are left, so the
// offer comes. A fall with three or fewer left gets none, counted when the animation ends.

#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "combat/modes/CombatGameMode.h"
#include "core/game/LobbyGameMode.h"
#include "engine/ui/Button.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/RevivePanel.h"
#include "ui/UICombatEnd.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>

namespace {

using Orb::CombatGameMode;

class ReviveOfferTest : public Orb::test::WorldFixture {
protected:
    // Into a running battle (fighters still to come count as up: they come in for bots that fall).
    bool StartBattle() {
        world().StartGame();
        if (!Orb::test::ReachLobby(world())) {
            return false;
        }
        world().StepSeconds(1.0);
        if (!world().ClickButton(&Orb::LobbyGameMode::I()->UILobby->PlayButton->gameObject())) {
            return false;
        }
        return world().StepUntil(
            [] { return CombatGameMode::Exist() && CombatGameMode::I()->CState.bRunning; }, 30);
    }
    // Fells the user's fighter and waits for what the game answers: an offer, or the end screen.
    // Returns whether an offer came; Left is how many were up when the death animation ended.
    bool FellTheUser(int& Left, int BotsFallingMeanwhile = 0) {
        Orb::CombatState& State = CombatGameMode::I()->CState;
        Orb::CombatPawn* User = State.GetPlayerHero();
        if (!User || !User->Health) {
            ADD_FAILURE() << "no user fighter";
            return false;
        }
        User->Revives = 0;
        User->Health->DeltaHP(-1'000'000, 1);
        world().Step();
        for (const engine::Ref<Orb::CombatPawn>& Pawn : State.Pawns) {
            if (BotsFallingMeanwhile > 0 && Pawn && Pawn->Live() && Pawn->Health) {
                Pawn->Health->DeltaHP(-1'000'000, 0);
                --BotsFallingMeanwhile;
            }
        }
        Left = -1;
        bool bOffered = false, bEnded = false;
        world().StepUntil(
            [&] {
                if (Left < 0 && State.bPlayerReviveIsInProgress) {
                    Left = State.RemainedPlayersCount();
                }
                auto* Offer = eng().FindObjectOfType<Orb::RevivePanel>();
                bOffered = Offer && Offer->IsOffering();
                auto* End = eng().FindObjectOfType<Orb::UICombatEnd>();
                bEnded = End && End->IsPanelShown;
                return bOffered || bEnded;
            },
            20);
        if (Left < 0) {
            Left = State.RemainedPlayersCount();
        }
        return bOffered;
    }
};

TEST_F(ReviveOfferTest, AnEarlyFallWithEveryoneUpIsOfferedARevive) {
    ASSERT_TRUE(StartBattle());
    world().StepSeconds(2.0);
    const int Others = CombatGameMode::I()->CState.RemainedPlayersCount() - 1;
    ASSERT_GT(Others, 3) << "the battle has too few fighters for the rule to matter";
    int Left = 0;
    EXPECT_TRUE(FellTheUser(Left)) << Others << " others were up at the fall, " << Left
                                   << " when the death animation ended";
    EXPECT_GT(Left, 3);
}

// What the report most likely saw: five up when the user fell, two of them falling while its death
// animation played (late in a battle, in the closing safe area), three left when the offer is decided.
TEST_F(ReviveOfferTest, OthersFallingDuringTheDeathAnimationCountAtItsEnd) {
    ASSERT_TRUE(StartBattle());
    world().StepSeconds(2.0);
    ASSERT_EQ(CombatGameMode::I()->CState.RemainedPlayersCount(), 6);
    int Left = 0;
    EXPECT_FALSE(FellTheUser(Left, 2));
    EXPECT_EQ(Left, 3);
}

TEST_F(ReviveOfferTest, AFallWithThreeLeftIsNotOffered) {
    ASSERT_TRUE(StartBattle());
    world().StepSeconds(2.0);
    Orb::CombatState& State = CombatGameMode::I()->CState;
    // Bots fall until the user and two others are left.
    for (int Round = 0; Round < 20 && State.RemainedPlayersCount() > 3; ++Round) {
        for (const engine::Ref<Orb::CombatPawn>& Pawn : State.Pawns) {
            if (Pawn && Pawn->Live() && Pawn.Get() != State.GetPlayerHero() && Pawn->Health) {
                Pawn->Health->DeltaHP(-1'000'000, 0);
                break;
            }
        }
        world().StepSeconds(3.0); // its death animation ends (one to come may take its place)
    }
    ASSERT_EQ(State.RemainedPlayersCount(), 3);
    int Left = 0;
    EXPECT_FALSE(FellTheUser(Left));
}

} // namespace
