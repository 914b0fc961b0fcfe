// The bots' brain on a small arena with walls and a navigation mesh built from them: what the
// perception lists, what the tree decides, and bots that collect, chase, flee, come back into the
// safe area and fight each other on the mesh.

#include "combat/actors/AIBehaviourTree.h"
#include "combat/actors/AIStateBase.h"
#include "combat/actors/AIStateMoveTo.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/Health.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/SafeArea.h"
#include "engine/core/Log.h"
#include "tests/combat/BotArena.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace Orb::test {
namespace {

using EAIState = AIBehaviourTree::EAIState;

// Stands in for an orb's pickup: whatever fighter touches it takes it.
class TakenOnTouch : public engine::Component {
public:
    // Latched at the first touch and polled by the test between frames, so it must outlive the
    // object's deactivation.
    bool bTaken = false;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        // Only the fighters' layer counts, so a wall or another pickup overlapping the trigger
        // does not take the orb.
        if (other.gameObject().layer == engine::Physics2D::Of(engine()).layers().NameToLayer("Movable")) {
            bTaken = true;
            gameObject().SetActive(false);
        }
    }
};

// Opens the exit hook so a stray exit can be sent.
class OpenPerception : public AIPerception {
public:
    using AIPerception::OnTriggerExit2D;
};

// Tests that call the tree, the states or the skill checks by hand set bActive to false on the bot
// first, so that its own decisions do not overwrite what they wrote. Tests of behaviour leave it
// on and only step the world.
class BotBrainTest : public BotArena {
protected:
    // Writes the health fields directly, without a hit, so HP and Percent have to be set together.
    // Percent is worked out from the rounded HP: a MaxHP of 7 at 0.2 gives 1.4, so HP 1 and
    // Percent 1/7. The floor of 1 keeps the pawn from being set to zero health.
    static void SetHP(CombatPawn& Pawn, float Share) {
        Health& HP = *Pawn.Health;
        HP.HP = std::max(1, static_cast<int>(std::lround(static_cast<float>(HP.MaxHP) * Share)));
        HP.Percent = static_cast<float>(HP.HP) / static_cast<float>(HP.MaxHP);
    }
    static float Distance(const CombatPawn& A, engine::Vec3 B) {
        return engine::Vec2::Distance(A.transform().Position().XY(), B.XY());
    }
    // A safe circle of the radius at the origin, reached through the game mode's environment.
    void SafeCircle(float Radius) {
        // The game mode must exist before this is called. The area and its collider are linked by
        // hand, and the environment is handed to the mode last, when it is complete.
        engine::GameObject* Go = engine::GameObject::Create("Environment");
        auto* Env = Go->AddComponent<CombatEnvironment>();
        engine::GameObject* AreaObject = engine::GameObject::Create("SafeArea", Go);
        auto* Area = AreaObject->AddComponent<SafeArea>();
        auto* Circle = AreaObject->AddComponent<engine::CircleCollider2D>();
        Circle->SetIsTrigger(true);
        Circle->SetRadius(Radius);
        Area->MyCollider = engine::MakeRef(Circle);
        Env->SArea = engine::MakeRef(Area);
        CombatGameMode::I()->Env = engine::MakeRef(Env);
    }
    // Steps until Done or Seconds pass, checking every frame that the bot stands on the mesh.
    bool RunOnMesh(AIController& Bot, double Seconds, const std::function<bool()>& Done) {
        // Seconds become frames at 60 a second, so 2 seconds are 120 steps. A frame off the mesh
        // is reported but does not stop the run, and Done is asked only after a step, never before
        // the first one.
        for (int Frame = 0; Frame < static_cast<int>(Seconds * 60); ++Frame) {
            Step();
            const engine::Vec3 P = Bot.Pawn->transform().Position();
            EXPECT_TRUE(OnMesh(P)) << "off the mesh at " << P.x << ", " << P.y;
            if (Done()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(BotBrainTest, PerceptionListsWhatEntersAndLeavesItsTriggerButNeverItsOwnPawn) {
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {0, 0, 0});
    // The bot must stay at the origin, since every distance below is measured from there.
    Bot.bActive = false;
    AIPerception& Sight = *Bot.Perception;
    Step(3);
    EXPECT_EQ(Sight.CountOnLayer(Sight.MovableLayerIndex), 0u) << "its own pawn stands inside its sight";
    EXPECT_FALSE(Bot.GetNearestEnemy());

    engine::GameObject* Far = Orb({5, 0});
    engine::GameObject* Near = Orb({3, 1});
    Step(2);
    EXPECT_EQ(Sight.CountOnLayer(Sight.PickupLayerIndex), 2u);
    // (3, 1) is about 3.16 away and (5, 0) is 5 away, so the orb made second has to win over the
    // one listed first.
    EXPECT_EQ(Sight.GetNearestPickup().Get(), Near);

    // Two ways of leaving are covered: being switched off inside the sight, and moving out of it.
    // Both have to drop the entry, or the bot would go on chasing something that is gone.
    Near->SetActive(false);
    Step(2);
    EXPECT_EQ(Sight.CountOnLayer(Sight.PickupLayerIndex), 1u);
    EXPECT_EQ(Sight.GetNearestPickup().Get(), Far);
    Far->transform().SetPosition({40, 0, 0});
    Step(2);
    EXPECT_EQ(Sight.CountOnLayer(Sight.PickupLayerIndex), 0u) << "left the sight's radius";
    EXPECT_FALSE(Sight.GetNearestPickup());

    AIController& Other = SpawnBot(2, "WOLF_1", {4, 0, 0});
    Other.bActive = false;
    SpawnBot(3, "WOLF_1", {40, 0, 0}).bActive = false;
    Step(2);
    EXPECT_EQ(Sight.CountOnLayer(Sight.MovableLayerIndex), 1u) << "the far fighter is out of sight";
    CombatPawn& OtherPawn = *Other.Pawn;
    EXPECT_EQ(Bot.GetNearestEnemy().Get(), &OtherPawn);

    // Nothing is stepped between these changes and the answers. The fighter stays listed
    // throughout, and the team and visibility rules are applied when the list is asked, so a
    // change counts at once.
    OtherPawn.FCPlayer->TeamID = Bot.Pawn->FCPlayer->TeamID;
    EXPECT_FALSE(Bot.GetNearestEnemy()) << "a team mate is no enemy";
    EXPECT_EQ(Sight.GetNearestPawn(-1, true).Get(), &OtherPawn) << "no team rule with a negative team";
    OtherPawn.FCPlayer->TeamID = 2;
    OtherPawn.bVisible = false;
    EXPECT_FALSE(Bot.GetNearestEnemy()) << "an invisible fighter is not seen";
    // False as the second argument drops the visibility rule, while team 1 still differs from the
    // fighter's team 2.
    EXPECT_EQ(Sight.GetNearestPawn(1, false).Get(), &OtherPawn);
}

TEST_F(BotBrainTest, AnExitWithoutAnythingListedOnItsLayerIsLogged) {
    engine::GameObject* Go = engine::GameObject::Create("Sight");
    auto* Sight = Go->AddComponent<OpenPerception>();
    engine::GameObject* Stray = Orb({1, 0});
    engine::LogCapture Log;
    // The exit is sent by hand to a sight that never had an enter, so its layer has no entries.
    // The log capture is opened first to catch the message.
    Sight->OnTriggerExit2D(*Stray->GetComponent<engine::CircleCollider2D>());
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Something went wrong here! Object in sight! "));
}

TEST_F(BotBrainTest, TheTreeChoosesTheStateItsBlackboardCallsFor) {
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {0, 0, 0});
    Bot.bActive = false;
    AIController& Enemy = SpawnBot(2, "WOLF_1", {4, 0, 0});
    Enemy.bActive = false;
    engine::GameObject* Pickup = Orb({-3, 2});
    engine::GameObject* Player = engine::GameObject::Create("PlayerStandIn");
    Step(3);
    ASSERT_EQ(Bot.Perception->GetNearestPickup().Get(), Pickup);
    const float Range = Bot.Pawn->FirePower->PriorityRange;
    ASSERT_GT(Range, 0);

    enum class ETarget { ToPlayer, ToEnemy, ToPickup, Wander, Prefered };
    struct Case {
        const char* Name;
        float PlayerDistance; // 0: no player
        bool bEnemy;
        bool bPickup;
        float HP;
        engine::Vec2 Prefered;
        float Berserk;
        EAIState Expected;
        ETarget Target;
        // The rows fit a stop at three quarters of the walk-up limit: a squared limit of 25 is a
        // distance of 5 and gives 3.75, and 18.75 is the same share of 25. The player at 30 is
        // beyond that limit, while at 10 only the row with its own limit walks up.
        float StopDistance;
        float ApproachSqr = 0; // the board's own walk-up limit, 0: the tree's
    };
    const Case Cases[] = {
        {"too far from the player, whatever else",
         30,
         true,
         true,
         0.1f,
         {5, 0},
         0.5f,
         EAIState::MOVE_TO,
         ETarget::ToPlayer,
         18.75f},
        {"a sleeping boss to walk up to, nearer than the tree's limit",
         10,
         true,
         true,
         1,
         {},
         0.5f,
         EAIState::MOVE_TO,
         ETarget::ToPlayer,
         3.75f,
         25},
        {"healthy with an enemy", 10, true, true, 1, {}, 0.5f, EAIState::KEEP_DISTANCE, ETarget::ToEnemy, 0},
        {"healthy, a pickup in sight", 10, false, true, 1, {}, 0.5f, EAIState::MOVE_TO, ETarget::ToPickup, 0},
        {"healthy with nothing in sight",
         0,
         false,
         false,
         1,
         {},
         0.5f,
         EAIState::MOVE_TO,
         ETarget::Wander,
         0},
        {"healthy outside the safe area",
         0,
         false,
         false,
         1,
         {6, 0},
         0.5f,
         EAIState::MOVE_TO,
         ETarget::Prefered,
         0},
        {"hurt outside the safe area with a pickup",
         0,
         true,
         true,
         0.2f,
         {6, 0},
         0.5f,
         EAIState::MOVE_TO,
         ETarget::ToPickup,
         0.25f},
        {"hurt inside with a pickup and no enemy",
         0,
         false,
         true,
         0.2f,
         {},
         0.5f,
         EAIState::MOVE_TO,
         ETarget::Wander,
         0},
        {"hurt with an enemy, berserk",
         0,
         true,
         false,
         0.2f,
         {},
         1.f,
         EAIState::KEEP_DISTANCE,
         ETarget::ToEnemy,
         0},
        {"hurt with an enemy, not berserk",
         0,
         true,
         false,
         0.2f,
         {},
         0.f,
         EAIState::RUN_AWAY,
         ETarget::ToEnemy,
         0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Pickup->SetActive(C.bPickup);
        Player->transform().SetPosition({0, C.PlayerDistance, 0});
        // The pickup reaches the tree through the perception, not the board, so its switching on
        // or off needs steps to show up in the list. The player and the enemy are written to the
        // board directly below.
        Step(2);
        AIBlackBoard& BB = *Bot.BB;
        // Clear has to come before the assignments, or it would wipe them. It also keeps one row's
        // target and distances from leaking into the next.
        BB.Clear();
        // A negative lifetime counts as lapsed, which makes the renewal to 2 visible in the checks
        // below.
        BB.CurrentStatelifetime = -1;
        BB.PlayerTransform =
            C.PlayerDistance > 0 ? engine::MakeRef(Player) : engine::Ref<engine::GameObject>{};
        BB.NearestEnemy = C.bEnemy ? Enemy.Pawn : engine::Ref<CombatPawn>{};
        BB.HPPercent = C.HP;
        BB.PreferedDirection = C.Prefered;
        BB.ApproachSqrDistance = C.ApproachSqr;
        // The chance belongs to the tree and is set anew for each row. 1 and 0 settle the draw for
        // the two hurt rows that depend on it; the other rows expect the same state whatever is
        // drawn.
        Bot.BTree->BerserkChance = C.Berserk;

        EXPECT_EQ(Bot.BTree->UpdateState(), C.Expected);
        EXPECT_FLOAT_EQ(BB.StopDistance, C.StopDistance);
        const engine::Vec3 T = BB.TargetPos;
        switch (C.Target) {
        case ETarget::ToPlayer:
            EXPECT_EQ(BB.TargetObj.Get(), Player);
            EXPECT_EQ(T, Player->transform().Position());
            EXPECT_FLOAT_EQ(BB.CurrentStatelifetime, 2) << "a lapsed lifetime is renewed";
            break;
        case ETarget::ToEnemy:
            EXPECT_EQ(BB.TargetObj.Get(), &Enemy.Pawn->gameObject());
            EXPECT_EQ(T, Enemy.Pawn->transform().Position());
            // The distance is drawn at random, so only its bounds can be checked: a range of 8
            // would allow 4 to 10.
            EXPECT_GE(BB.KeepDistance, 0.5f * Range);
            EXPECT_LE(BB.KeepDistance, 1.25f * Range);
            break;
        case ETarget::ToPickup:
            EXPECT_EQ(BB.TargetObj.Get(), Pickup);
            EXPECT_EQ(T, Pickup->transform().Position());
            break;
        case ETarget::Wander:
            EXPECT_FALSE(BB.TargetObj);
            // The bot stands at the origin, so this bounds the length of the walk to 15, with a
            // little room for rounding. The mesh's corners lie about 21 away, so being on the mesh
            // does not imply it.
            EXPECT_LE(engine::Vec2::Distance(T.XY(), {}), 15.01f);
            EXPECT_TRUE(OnMesh(T));
            EXPECT_FLOAT_EQ(BB.CurrentStatelifetime, 2);
            break;
        case ETarget::Prefered:
            EXPECT_FALSE(BB.TargetObj);
            // With the bot at the origin, the preferred direction (6, 0) and the point it leads to
            // are the same.
            EXPECT_NEAR(T.x, C.Prefered.x, 0.05f);
            EXPECT_NEAR(T.y, C.Prefered.y, 0.05f);
            break;
        }
    }
}

TEST_F(BotBrainTest, AHurtBotRunsAwayAboutHalfTheTimeAndFightsOnTheRest) {
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {0, 0, 0});
    Bot.bActive = false;
    AIController& Enemy = SpawnBot(2, "WOLF_1", {4, 0, 0});
    Step();
    int RunAway = 0;
    constexpr int Decisions = 400;
    // The board is refilled before each decision so that none depends on the one before. An even
    // chance gives about 200 flights in 400 with a spread of about 10, so the bounds of 160 and
    // 240 lie four spreads away.
    for (int i = 0; i < Decisions; ++i) {
        AIBlackBoard& BB = *Bot.BB;
        BB.Clear();
        BB.NearestEnemy = Enemy.Pawn;
        BB.HPPercent = 0.2f;
        const EAIState S = Bot.BTree->UpdateState();
        ASSERT_TRUE(S == EAIState::RUN_AWAY || S == EAIState::KEEP_DISTANCE);
        RunAway += S == EAIState::RUN_AWAY;
    }
    EXPECT_GT(RunAway, Decisions * 4 / 10);
    EXPECT_LT(RunAway, Decisions * 6 / 10);
}

TEST_F(BotBrainTest, WithoutAMeshNearbyTheBotIdles) {
    BuildMesh();
    // The mesh ends at 15 on both axes, so (60, 60) has no mesh point near it. A healthy bot with
    // an empty board would otherwise wander; with nowhere to wander to, it must fall back to
    // idling.
    AIController& Bot = SpawnThinkingBot(1, {60, 60, 0});
    Bot.bActive = false;
    Step();
    Bot.BB->Clear();
    Bot.BB->HPPercent = 1;
    EXPECT_EQ(Bot.BTree->UpdateState(), EAIState::IDLE);
}

TEST_F(BotBrainTest, DecisionsComeEveryOneAndAHalfSeconds) {
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {0, 0, 0});
    SpawnBot(2, "WOLF_1", {5, 0, 0}).bActive = false;
    std::vector<double> Changes;
    // Lower than any distance that can be drawn, so the first one drawn counts as a change.
    float Last = -1;
    for (int Frame = 0; Frame < 60 * 7; ++Frame) {
        Step();
        // A fresh keep distance is drawn at every decision while the enemy is in sight.
        if (Bot.BB->KeepDistance != Last) {
            Last = Bot.BB->KeepDistance;
            Changes.push_back(Frame / 60.0);
        }
    }
    // Seven seconds at one decision every 1.5 hold about five, at 0, 1.5, 3, 4.5 and 6, so four
    // leaves room for one to be missed. The tolerance of 0.05 below is three frames.
    ASSERT_GE(Changes.size(), 4u);
    EXPECT_LT(Changes.front(), 0.1);
    for (size_t i = 1; i < Changes.size(); ++i) {
        EXPECT_NEAR(Changes[i] - Changes[i - 1], 1.5, 0.05);
    }
    EXPECT_EQ(Bot.EState, EAIState::KEEP_DISTANCE);
}

TEST_F(BotBrainTest, ARunningStateIsKeptWhenDecidedAgainAndATargetAtTheOriginMovesNothing) {
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {-3, -3, 0});
    Bot.bActive = false;
    AIController& Enemy = SpawnBot(2, "WOLF_1", {3, -3, 0});
    Enemy.bActive = false;
    Step(2);
    AIBlackBoard& BB = *Bot.BB;
    BB.Clear();
    // The board is filled as a decision would fill it, because SwitchState is called without the
    // tree and the state reads its target from here.
    BB.TargetObj = engine::MakeRef(&Enemy.Pawn->gameObject());
    BB.TargetPos = Enemy.Pawn->transform().Position();
    BB.KeepDistance = 4;
    BB.CurrentStatelifetime = 2;
    Bot.SwitchState(EAIState::KEEP_DISTANCE);
    auto* Keep = static_cast<AIStateMoveTo*>(Bot.CurrentState);
    ASSERT_NE(Keep, nullptr);
    const engine::Vec3 Destination = Keep->CurrentMoveTo;
    ASSERT_FALSE(IsZeroVector(Destination));
    // The state picks a point on a ring of radius 4 around the enemy, not around the bot; the 0.3
    // allows for fitting it to the mesh.
    EXPECT_NEAR(engine::Vec2::Distance(Destination.XY(), BB.TargetPos.XY()), 4, 0.3f);
    // Decisions repeat every 1.5 seconds. If the same state started afresh each time, the bot
    // would change its destination in the middle of a walk.
    Bot.SwitchState(EAIState::KEEP_DISTANCE);
    EXPECT_EQ(Bot.CurrentState, Keep);
    EXPECT_EQ(Keep->CurrentMoveTo, Destination) << "its destination is not drawn again";

    Bot.SwitchState(EAIState::IDLE);
    // Keep is read after the switch, so a state object has to outlive its time as the current
    // state.
    EXPECT_TRUE(Keep->bDone);
    // A zero vector stands for no target, so the origin itself cannot be a destination. The state
    // then counts as arrived and gives the agent no new order.
    BB.TargetPos = {};
    Bot.SwitchState(EAIState::MOVE_TO);
    auto* Move = static_cast<AIStateMoveTo*>(Bot.CurrentState);
    EXPECT_TRUE(IsZeroVector(Move->CurrentMoveTo));
    EXPECT_TRUE(Move->IsOnPoint()) << "nowhere to go is where it is";
    EXPECT_EQ(Bot.NavAgent()->destination(), Destination) << "the agent keeps its last destination";
}

TEST_F(BotBrainTest, ABotGoesRoundAWallToTakeAnOrbAndStaysOnTheMesh) {
    // The wall has to stand before the mesh is built, since the mesh is cut from the colliders
    // present at that moment. It blocks the straight line from (-4, 0) to the orb at (4, 0).
    Wall({0, 0}, {2, 12});
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {-4, 0, 0});
    auto* Taken = Orb({4, 0})->AddComponent<TakenOnTouch>();
    const bool bTaken = RunOnMesh(Bot, 20, [&] { return Taken->bTaken; });
    EXPECT_TRUE(bTaken);
    const engine::Vec3 P = Bot.Pawn->transform().Position();
    EXPECT_GT(P.x, 1) << "it reached the far side";
}

TEST_F(BotBrainTest, ABotGoesRoundAWallToItsEnemyAndHitsIt) {
    Wall({0, 0}, {2, 12});
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {-5, 0, 0}, "MELEE_GUN");
    AIController& Enemy = SpawnBot(2, "WOLF_1", {5, 0, 0});
    Enemy.bActive = false;
    // Taken before the run, so that any later loss counts as a hit. The bot starts 10 away with a
    // close weapon, and the closing check asks that it has come within 5.
    const int StartHP = Enemy.Pawn->Health->HP;
    const bool bHit = RunOnMesh(Bot, 25, [&] { return Enemy.Pawn->Health->HP < StartHP; });
    EXPECT_TRUE(bHit);
    EXPECT_LT(Distance(*Bot.Pawn, Enemy.Pawn->transform().Position()), 5);
}

TEST_F(BotBrainTest, ABotAtLowHealthRunsFromItsEnemy) {
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {0, 0, 0});
    Bot.bAutoFire = false;
    AIController& Enemy = SpawnBot(2, "WOLF_1", {3, 0, 0});
    Enemy.bActive = false;
    // The pawn's health is changed here instead of the board's, because the bot is live and
    // decides from its own state. A berserk chance of 0 then makes the flight certain instead of a
    // draw.
    SetHP(*Bot.Pawn, 0.2f);
    Bot.BTree->BerserkChance = 0;
    const engine::Vec3 EnemyPos = Enemy.Pawn->transform().Position();
    // The first decision comes before the sight has heard of the enemy; the second runs.
    RunOnMesh(Bot, 1.7, [] { return false; });
    EXPECT_EQ(Bot.EState, EAIState::RUN_AWAY);
    // The first run of 1.7 seconds takes in the decisions at about 0 and 1.5. Two more seconds let
    // the distance grow from 3 to beyond 7.
    RunOnMesh(Bot, 2, [] { return false; });
    EXPECT_GT(Distance(*Bot.Pawn, EnemyPos), 7);
}

TEST_F(BotBrainTest, ABotOutsideTheSafeAreaComesBackIn) {
    BuildMesh();
    SafeCircle(4);
    AIController& Bot = SpawnThinkingBot(1, {12, 5, 0});
    const CombatEnvironment& Env = *CombatGameMode::I()->Env;
    // The distance is negative outside the circle and positive inside. (12, 5) is 13 from the
    // centre, so 9 beyond the edge of a circle of radius 4; the run ends once the bot is more than
    // 0.5 inside.
    ASSERT_LT(Env.SafeAreaDistance(Bot.Pawn->transform().Position()), 0);
    const bool bIn =
        RunOnMesh(Bot, 10, [&] { return Env.SafeAreaDistance(Bot.Pawn->transform().Position()) > 0.5f; });
    EXPECT_TRUE(bIn);
}

TEST_F(BotBrainTest, TwoBotsFightEachOtherToADeathAndTheSurvivorGoesOn) {
    Wall({0, 4}, {6, 1});
    BuildMesh();
    // Close fighters: a swing lands at once, where bullets often miss a bot that circles.
    AIController& A = SpawnThinkingBot(1, {-4, 0, 0}, "MELEE_GUN");
    AIController& B = SpawnThinkingBot(2, {4, 0, 0}, "MELEE_GUN");
    std::vector<int> Killers;
    engine::Ref<CombatPawnController> Dead;
    // Takes the referee's part: the event only reports the death, and HandlePawnDeath, called
    // here, puts the loser's state and agent away as checked below.
    auto OnDeath = [&](engine::Ref<CombatPawnController> Who, int Killer) {
        Killers.push_back(Killer);
        Dead = Who;
        Who->HandlePawnDeath();
    };
    engine::Connection CA = A.EventOnHeroDead.Add(OnDeath);
    engine::Connection CB = B.EventOnHeroDead.Add(OnDeath);
    world().StepUntil([&] { return !Killers.empty(); }, 120);
    // Exactly one death is required, as Loser and Winner are told apart by the single controller
    // in Dead.
    ASSERT_EQ(Killers.size(), 1u);
    AIController& Loser = Dead.Get() == &A ? A : B;
    AIController& Winner = Dead.Get() == &A ? B : A;
    EXPECT_EQ(Killers[0], Winner.Pawn->FCPlayer->UID);
    EXPECT_EQ(Loser.CurrentState, nullptr);
    EXPECT_FALSE(Loser.NavAgent()->enabled());
    // Four seconds span at least two decisions, so a survivor that stopped thinking once its enemy
    // was gone would show.
    StepSeconds(4);
    EXPECT_TRUE(Winner.Pawn->Live());
    EXPECT_NE(Winner.CurrentState, nullptr) << "the survivor keeps deciding";
}

TEST_F(BotBrainTest, ADeadBotPutElsewhereComesBackWhereItWasPut) {
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {-4, 0, 0}, "MELEE_GUN");
    StepSeconds(0.5);
    Bot.HandlePawnDeath();
    Step();
    // The rest only means something with the agent off, since the pawn is moved while nothing
    // steers it.
    ASSERT_FALSE(Bot.NavAgent()->enabled());
    // As the referee reuses a bot: moved while its agent is off, then revived, once.
    const engine::Vec3 Point{6, 3, 0};
    Bot.SetPawnPos(Point);
    Bot.Revive();
    for (int Frame = 0; Frame < 3; ++Frame) {
        Step();
        EXPECT_LT(Distance(*Bot.Pawn, Point), 0.5f) << "frame " << Frame;
        // The agent is an object of its own beside the pawn, so both positions are checked. An
        // agent left at the place of death would pull the pawn back there in the frames after the
        // revival.
        EXPECT_LT(engine::Vec2::Distance(Bot.NavAgent()->transform().Position().XY(), Point.XY()), 0.5f);
    }
    EXPECT_TRUE(Bot.Pawn->Live());
}

TEST_F(BotBrainTest, ABotStuckOffTheMeshLogsOnceAndTheOthersGoOn) {
    BuildMesh();
    engine::LogCapture Log;
    AIController& Lost = SpawnThinkingBot(1, {40, 40, 0});
    AIController& Bot = SpawnThinkingBot(2, {0, 0, 0});
    const engine::Vec3 Start = Bot.Pawn->transform().Position();
    StepSeconds(6);
    // Six seconds hold several decisions, each of which finds the bot off the mesh, yet one
    // warning is allowed. The capture is opened before the bot is spawned, so a warning from its
    // set-up would count too.
    EXPECT_EQ(Log.Count(engine::LogLevel::Warning, "not close enough to the navigation mesh"), 1u);
    EXPECT_EQ(Lost.EState, EAIState::IDLE);
    EXPECT_GT(Distance(*Bot.Pawn, Start), 1) << "the other bot wanders on";
}

TEST_F(BotBrainTest, BotsPickALevelUpSkillAtOnceAndUseActiveSkillsByTheirRules) {
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {0, 0, 0});
    Bot.bActive = false;
    AIController& Enemy = SpawnBot(2, "WOLF_1", {4, 0, 0});
    Step();

    Bot.UnselectedSkills = 1;
    Bot.SkillSelectRoutine({});
    EXPECT_EQ(Bot.UnselectedSkills, 1) << "an empty offer stays pending";
    std::vector<FSkill> Offer{*Configs::GetSkill("SPEED_UP"), *Configs::GetSkill("RANGE_UP")};
    Bot.SkillSelectRoutine(Offer);
    // Exactly one of the two offered skills may be taken, whichever it is, so the sum is checked
    // instead of either entry.
    EXPECT_EQ(Bot.SkillsTable["SPEED_UP"] + Bot.SkillsTable["RANGE_UP"], 1);

    Bot.ApplySkill("DASH");
    Bot.ApplySkill("FULL_HEAL");
    ASSERT_TRUE(Bot.IsActiveSkillReadyToUse("DASH"));
    Bot.BB->Clear();
    Bot.BB->HPPercent = 0.9f;
    // Each check changes one thing on the board: first neither skill has its reason, then an enemy
    // releases DASH, and last a low health releases FULL_HEAL. A used skill shows as no longer
    // ready.
    Bot.CheckActiveSkills();
    EXPECT_TRUE(Bot.IsActiveSkillReadyToUse("DASH")) << "no enemy in sight";
    Bot.BB->NearestEnemy = Enemy.Pawn;
    Bot.CheckActiveSkills();
    EXPECT_FALSE(Bot.IsActiveSkillReadyToUse("DASH"));
    EXPECT_TRUE(Bot.IsActiveSkillReadyToUse("FULL_HEAL")) << "healthy";
    Bot.BB->HPPercent = 0.2f;
    Bot.CheckActiveSkills();
    EXPECT_FALSE(Bot.IsActiveSkillReadyToUse("FULL_HEAL"));
}

TEST_F(BotBrainTest, EmojiOnlyWhenTheSettingsAllowAndNeverTwiceInFiveSeconds) {
    BuildMesh();
    AIController& Bot = SpawnThinkingBot(1, {0, 0, 0});
    Bot.bActive = false;
    Bot.bUseEmoji = false;
    // 200 tries, six frames apart, cover 20 seconds, far longer than the cooldown, so the silence
    // must come from the setting. A last time of 0 means none was shown.
    for (int i = 0; i < 200; ++i) {
        Bot.TryShowEmoji(1);
        Step(6);
    }
    EXPECT_EQ(Bot.EmojiShownLastTime, 0) << "off in the settings";

    Bot.bUseEmoji = true;
    std::vector<float> Shown;
    for (int i = 0; i < 600; ++i) {
        Bot.TryShowEmoji(i % 2 == 0 ? 1 : -1);
        // The bot keeps only the time of its latest emoji, so a new entry is added when that time
        // changes, and 0 is skipped as not shown yet.
        if (Shown.empty() || Bot.EmojiShownLastTime != Shown.back()) {
            if (Bot.EmojiShownLastTime > 0) {
                Shown.push_back(Bot.EmojiShownLastTime);
            }
        }
        Step(6);
    }
    // The 600 tries span 60 seconds, and gaps of more than 5 seconds allow about a dozen emojis at
    // most. Three is a loose floor that still gives two gaps to measure.
    ASSERT_GE(Shown.size(), 3u) << "a quarter of the tries after each cooldown";
    for (size_t i = 1; i < Shown.size(); ++i) {
        EXPECT_GT(Shown[i] - Shown[i - 1], 5.f);
    }
}

TEST_F(BotBrainTest, TheSameSeedPlaysTheSameFight) {
    // Everything is made in the same order on each call, since the order of creation can decide
    // the order of updates and random draws. eng() is looked up when the lambda runs, so the
    // second call plays in the new world.
    auto Play = [&] {
        Wall({0, 4}, {6, 1});
        BuildMesh();
        SafeCircle(8);
        SpawnThinkingBot(1, {-4, 0, 0});
        SpawnThinkingBot(2, {4, 0, 0});
        SpawnThinkingBot(3, {0, -6, 0}, "MELEE_GUN");
        Orb({-2, -3});
        Orb({6, 6});
        StepSeconds(12);
        return eng().StateHash();
    };
    // The hash is kept as a plain number because the set-up below replaces the world it was taken
    // from.
    const uint64_t First = Play();
    // A new world with the same seed.
    BotArena::SetUp();
    EXPECT_EQ(Play(), First);
}

} // namespace
} // namespace Orb::test
